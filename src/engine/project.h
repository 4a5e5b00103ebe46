// The project a corbel is designed in: the texts of the report's opening block, of the
// documents' headers and footers and of the drawing's title block. Plain text as typed (never
// symbol markup); an empty text is left out where it would stand alone.
#pragma once

#include <string>

#ifndef TRAMVEL_VERSION
#define TRAMVEL_VERSION "dev"
#endif

namespace tramvel {

// The program's name and version, as the documents name their maker.
inline constexpr const char* ProgramAndVersion = "Tramvel " TRAMVEL_VERSION;

struct TProjekt {
    std::string Projekt;      // name of the project
    std::string Gradevina;    // structure and its location
    std::string Investitor;   // the client
    std::string BrojProjekta; // job number
    std::string Izradio;      // author
    std::string Kontrolirao;  // checker
    std::string Datum;        // date of the documents, as written in them (16.12.2026.)
    std::string Revizija;     // revision
    bool operator==(const TProjekt&) const = default;
};

} // namespace tramvel
