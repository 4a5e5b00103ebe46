// Helpers of the drawing tests: the default design, a private temporary folder and running a
// command with its standard output.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "base/number_text.h"
#include "engine/konzola.h"

namespace tramvel::test {

inline TKonzola DesignedCorbel(void (*edit)(TUlaz&) = nullptr) {
    SetDecimalSeparator(',');
    TKonzola k;
    if (edit) edit(k.Input);
    k.Run();
    if (!k.Done) throw std::runtime_error("the design did not go through");
    return k;
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class TTempDir {
public:
    TTempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tramvel-drawing-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
        path_ = tmpl;
    }
    ~TTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Runs a shell command; its standard output, and its exit status in `status`.
inline std::string RunCommand(const std::string& command, int& status) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("popen");
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    status = ::pclose(pipe);
    return out;
}

// What qpdf finds wrong in a PDF's structure: its cross-reference sections and the trailers of
// its incremental updates (the outline is appended as one), the objects they point to and its
// streams; empty when `qpdf --check` passes without a warning.
inline std::string QpdfProblems(const std::string& pdf) {
    int status = 0;
    const std::string out = RunCommand("qpdf --check '" + pdf + "' 2>&1", status);
    if (status == 0) return {};
    return out.empty() ? "qpdf did not run (scripts/install-deps.sh installs it)" : out;
}

// True when pdfinfo's page size line ("Page    5 size:  842 x 595 pts") is wider than high.
inline bool IsLandscape(const std::string& pdfinfo) {
    const std::size_t at = pdfinfo.find(" size:");
    if (at == std::string::npos) return false;
    double w = 0, h = 0;
    return std::sscanf(pdfinfo.c_str() + at + 6, " %lf x %lf", &w, &h) == 2 && w > h;
}

} // namespace tramvel::test
