// The verification manual: the cases of cases.json run through the engine, each row compared
// with its reference, and the Croatian document docs/verification.md written from the outcome.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tramvel::verification {

// One row of a case after the engine ran: the texts of its table row and the verdict.
struct TRowOutcome {
    std::string Label;      // veličina (with the input of a rule row)
    std::string Reference;  // referenca, with unit
    std::string Tramvel;    // the program's value or message, with unit
    std::string Difference; // razlika
    std::string Note;       // napomena: expression, comment, tolerance
    std::string Kind;       // "neovisno", "model" or "pravilo"
    double RelDiff = -1;    // |Tramvel - reference| / |reference| for numeric rows, else -1
    bool Ok = false;
};

struct TCaseOutcome {
    std::string Id, Title, Source, Description;
    std::string Command; // the tramvel-cli call that designs the case's input
    std::vector<TRowOutcome> Rows;
};

// Runs every case of the data file. Numbers in the texts use a decimal comma.
std::vector<TCaseOutcome> RunCases(const nlohmann::json& data);

// docs/verification.md: summary, then one table per case.
std::string VerificationMarkdown(const std::vector<TCaseOutcome>& cases);

// A plain table of every row with its verdict, for a failing test's message.
std::string OutcomeText(const std::vector<TCaseOutcome>& cases);

} // namespace tramvel::verification
