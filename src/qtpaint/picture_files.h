// PNG and SVG pictures of a drawing, painted through Qt. Works without a display: the first
// call starts a Qt GUI application on the offscreen platform unless one is chosen already.
#pragma once

#include <optional>
#include <string>

#include "base/file_io.h"
#include "drawing/crtez.h"

namespace tramvel {

// Starts the Qt GUI application that painting text needs, once; a no-op when one exists.
void EnsureGuiApplication();

// The picture `width` pixels wide, its height by PictureHeight, pen width 2 like the metafile;
// nothing for a width outside 31..MaxPictureSide.
std::optional<std::string> PngBytes(TCrtez& drawing, int width);
std::optional<std::string> SvgBytes(TCrtez& drawing, int width, const std::string& title);

TFileError SavePng(TCrtez& drawing, const std::string& fileName, int width);
TFileError SaveSvg(TCrtez& drawing, const std::string& fileName, int width, const std::string& title);

} // namespace tramvel
