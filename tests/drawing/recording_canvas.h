// A canvas that records every call as one line of text, for tests of the renderer.
#pragma once

#include <string>
#include <vector>

#include "drawing/canvas.h"

namespace tramvel {

// Each override formats its arguments through P and Rgb and hands the line to Add, so a test can
// compare both the content and the order of the drawing as plain strings. The first word of a line
// names the operation, and Starting selects on it. Calls only grows until a test clears it, so a
// canvas used for two renders holds the output of both.
class TRecordingCanvas final : public TCanvas {
public:
    std::vector<std::string> Calls;

    static std::string Rgb(TRgb c) {
        return std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B);
    }
    void FillRect(int x1, int y1, int x2, int y2, TRgb c) override {
        Add("fill " + P(x1, y1) + " " + P(x2, y2) + " " + Rgb(c));
    }
    void SetPen(TRgb c, int width) override { Add("pen " + Rgb(c) + " " + std::to_string(width)); }
    void SetBrush(bool solid, TRgb c) override {
        Add(solid ? "brush " + Rgb(c) : std::string("brush clear"));
    }
    void MoveTo(int x, int y) override { Add("move " + P(x, y)); }
    void LineTo(int x, int y) override { Add("line " + P(x, y)); }
    void Ellipse(int x1, int y1, int x2, int y2) override { Add("ellipse " + P(x1, y1) + " " + P(x2, y2)); }
    void Text(int x, int y, const std::string& s, int h, int angle, int align, TRgb c) override {
        // The string goes last, so spaces inside it cannot shift the fields before it.
        Add("text " + P(x, y) + " h" + std::to_string(h) + " a" + std::to_string(angle) + " al" +
            std::to_string(align) + " " + Rgb(c) + " " + s);
    }

    // The recorded calls that begin with `prefix`.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        // With position 0, rfind can match only at the start, so a prefix found later in a line
        // does not count.
        for (const auto& c : Calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

private:
    static std::string P(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    void Add(std::string s) { Calls.push_back(std::move(s)); }
};

} // namespace tramvel
