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

// Where the corbel stands in the building, for the IFC model. The reference point is where the
// corbel's top meets the column face, at the middle of its width.
struct TPolozaj {
    bool Zadan = false;   // some of the values below was given; otherwise the model stays at the origin
    double X = 0;         // m, building coordinates of the reference point
    double Y = 0;         // m
    double Z = 0;         // m
    double Smjer = 0;     // degrees counter-clockwise from the X axis: the direction the corbel projects in
    std::string Etaza;    // the storey's name; empty: "Etaža"
    double KotaEtaze = 0; // m, the storey's elevation
    bool operator==(const TPolozaj&) const = default;
};

struct TProjekt {
    std::string Projekt;       // name of the project
    std::string Gradevina;     // structure and its location
    std::string Investitor;    // the client
    std::string BrojProjekta;  // job number
    std::string Izradio;       // author
    std::string Kontrolirao;   // checker
    std::string Datum;         // date of the documents, as written in them (16.12.2026.)
    std::string Revizija;      // revision
    std::string BrojNacrta;    // drawing number
    std::string Projektant;    // the designer's firm
    std::string RazinaRazrade; // design level: "glavni projekt", "izvedbeni projekt"
    std::string ZOP;           // the design's identification mark (zajednička oznaka projekta)
    // The corbel's place in the building and the IFC options, as typed (numbers in metres and
    // degrees with a decimal comma or point); ReadProject reads them into Polozaj and IfcStup.
    std::string PolozajX, PolozajY, PolozajZ, Smjer, Etaza, KotaEtaze;
    std::string IfcStupText; // "0" leaves the column out of the IFC model; empty or another integer keeps it
    TPolozaj Polozaj;
    bool IfcStup = true; // the IFC model holds the column stub
    bool operator==(const TProjekt&) const = default;
};

} // namespace tramvel
