#include "qtpaint/picture_files.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>

#include "../drawing/drawing_fixture.h"
#include "drawing/emf_canvas.h"
#include "drawing/render.h"
#include "qtpaint/qt_canvas.h"

using namespace tramvel;
using namespace tramvel::test;

namespace {

int CountPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

TEST(QtPictures, PngOfTheSheetHasItsSizeAndColours) {
    TKonzola k = DesignedCorbel();
    TCrtez d;
    k.BuildReinforcementDrawing(d);
    const auto png = PngBytes(d, 800);
    ASSERT_TRUE(png);
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png->data()), static_cast<int>(png->size()),
                                   "PNG"));
    EXPECT_EQ(image.width(), 800);
    EXPECT_EQ(image.height(), *PictureHeight(d, 800));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_GT(CountPixels(image, qRgb(255, 0, 0)), 100); // bars
    EXPECT_GT(CountPixels(image, qRgb(0, 0, 0)), 100);   // outline and texts
    EXPECT_FALSE(PngBytes(d, 20));
    // Printed at its resolution the sheet has its paper's size: the frame's width plus the white
    // around it, 800 pixels over that many millimetres.
    const double paperMm = d.Sheet.Width + 2 * SheetPaperMargin;
    const auto paper = SheetPaperSize(d, 800, image.height(), RenderMargin);
    ASSERT_TRUE(paper);
    EXPECT_NEAR(image.dotsPerMeterX(), 800 / (paper->Width / 1000), 1);
    EXPECT_NEAR(image.dotsPerMeterY(), image.dotsPerMeterX(), 0.5);
    EXPECT_GT(paper->Width, paperMm - 1e-6); // the margin of the picture adds a little paper
    EXPECT_LT(paper->Width, paperMm * 1.1);
}

TEST(QtPictures, SvgParsesAsXmlWithItsTexts) {
    TKonzola k = DesignedCorbel();
    TCrtez d;
    k.BuildStrutTieDrawing(d);
    const auto svg = SvgBytes(d, 1600, "Model tlačnih štapova i zatega");
    ASSERT_TRUE(svg);
    QXmlStreamReader xml(QByteArray::fromStdString(*svg));
    QString texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) texts += xml.text();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (const char* t :
         {"MODEL TLAČNIH ŠTAPOVA I ZATEGA (mm, kN)", "FEd = 400,0 kN", "θ = ", "°", "z0 = 494"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
}

// A label with "&" and "<" stays text in both pictures, and the sheet's SVG states the paper size
// at its scale.
TEST(QtPictures, SvgTitleIsEscapedAndTheSheetHasItsPaperSize) {
    TKonzola k = DesignedCorbel([](TUlaz& u) { u.Naziv = "Konzole K1 & K2 <a>"; });
    TCrtez sheet, model;
    k.BuildReinforcementDrawing(sheet);
    k.BuildStrutTieDrawing(model);
    for (const auto& [drawing, title] :
         {std::pair{&sheet, "Nacrt armature - "}, std::pair{&model, "Model tlačnih štapova i zatega - "}}) {
        const auto svg = SvgBytes(*drawing, 2400, title + k.Input.Naziv);
        ASSERT_TRUE(svg);
        QXmlStreamReader xml(QByteArray::fromStdString(*svg));
        QString titleText, width;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QStringLiteral("svg"))
                width = xml.attributes().value(QStringLiteral("width")).toString();
            if (xml.isStartElement() && xml.name() == QStringLiteral("title"))
                titleText = xml.readElementText();
        }
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(titleText.toStdString(), title + k.Input.Naziv);
        if (drawing == &sheet) {
            // The frame with its paper margin, and the render margin of 15 of 2400 pixels.
            const double expected = (sheet.Sheet.Width + 2 * SheetPaperMargin) * 2400 / (2400 - 30);
            ASSERT_TRUE(width.endsWith(QStringLiteral("mm"))) << width.toStdString();
            EXPECT_NEAR(width.chopped(2).toDouble(), expected, expected / 1000);
        }
    }
}

// A disc drawn into the box (cx - r, cy - r)-(cx + r + 1, cy + r + 1) is centred on (cx, cy).
TEST(QtCanvas, DiscIsCentredOnItsPixel) {
    EnsureGuiApplication();
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        TQtCanvas c(p);
        c.SetPen({255, 0, 0}, 1);
        c.SetBrush(true, {255, 0, 0});
        c.Ellipse(20 - 5, 20 - 5, 20 + 5 + 1, 20 + 5 + 1);
    }
    for (int d = 0; d <= 4; ++d) {
        EXPECT_EQ(image.pixel(20 + d, 20), image.pixel(20 - d, 20)) << d;
        EXPECT_EQ(image.pixel(20, 20 + d), image.pixel(20, 20 - d)) << d;
    }
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 13), qRgb(255, 255, 255));
}

// The metafile's character advances (written for Word and LibreOffice to place each character)
// agree with the font that stands for Arial, within 2 thousandths of the em.
TEST(QtCanvas, MetafileAdvancesMatchTheDrawingFont) {
    EnsureGuiApplication();
    QFont font(DrawingFontFamily);
    font.setPixelSize(1000);
    const QFontMetricsF metrics(font);
    std::u32string chars;
    for (char32_t c = 32; c < 127; ++c) chars += c;
    chars += U"čćČĆšžŠŽđĐØ°³²·×αβγθνσρφ";
    for (const char32_t c : chars) {
        const double qt = metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
        EXPECT_NEAR(ArialAdvance(c), qt, 2.01) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

} // namespace
