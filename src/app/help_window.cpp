/*
 * Builds the help text as one HTML string and shows it in a dialog with a text browser and a close
 * button. The manual's path travels in a circle: the constructor turns it into a file URL,
 * HelpHtml puts that into the link at the end of the text, and a click turns it back into a path
 * for the callback that the caller supplied. The window itself opens no document, so how one is
 * opened is decided outside.
 */
#include "app/help_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace tramvel {

// Joins two fixed pieces around the manual's URL. The first ends just after the opening quote of
// the href and the second begins with the closing one, so manualUrl goes in as it stands and must
// already be a finished URL. The literals are raw strings, which a closing parenthesis followed by
// a double quote would end early. Shortcuts, units and limits are plain words here, so a change to
// any of them in the program needs the same change in this text.
QString HelpHtml(const QString& manualUrl) {
    return QString::fromUtf8(R"(<h2>Tramvel - pomoć</h2>
<p>Tramvel proračunava kratku armiranobetonsku konzolu prema HRN EN 1992-1-1:2013 (Eurokod 2),
pogl. 6.5 i Dodatak J.3, modelom tlačnih i vlačnih štapova (strut-and-tie), u graničnom stanju
nosivosti, te izrađuje izvještaj, nacrt armature, iskaz materijala i IFC model.</p>

<h3>Rad s programom</h3>
<ul>
<li><b>Ulazni podaci</b>: upišite vrijednosti u polja ili ih mijenjajte na skici (dvostruki klik na
kotu). Decimale pišite zarezom (1,5); tisuće bez točke (1000).</li>
<li><b>Proračunaj</b> (F9) proračunava i prikazuje izvještaj. Uz <b>Računaj odmah</b> svaka
promjena odmah daje novi rezultat u traci stanja na dnu prozora.</li>
<li><b>Predloži dimenzije</b> (F8) traži visinu hc, hf i prepust lc (po želji i razred betona)
koji zadovoljavaju; odabrani prijedlog upisuje se tipkom Enter ili gumbom Primijeni.</li>
<li><b>Datoteka</b>: Novi (Ctrl+N), Otvori (Ctrl+O), Spremi (Ctrl+S), Spremi kao
(Ctrl+Shift+S). Ulaz se sprema u datoteku .kon. Ključ koji datoteka nema dobiva zadanu
vrijednost, kao u naredbenom retku.</li>
<li><b>Izvoz</b>: izvještaj u Word (Ctrl+Shift+E) i PDF (Ctrl+Shift+P), ispis (Ctrl+P),
nacrt armature u DXF (Ctrl+Shift+D) i IFC4 model (Ctrl+Shift+I).</li>
<li><b>Uredi</b>: poništi (Ctrl+Z) i ponovi (Ctrl+Y) svaku promjenu ulaza.</li>
<li>Traka stanja prikazuje ocjenu (ZADOVOLJAVA / NE ZADOVOLJAVA s najvećom iskorištenošću);
klik na broj upozorenja (ili Ctrl+Shift+U) otvara njihov popis.</li>
</ul>

<h3>Ulazni podaci</h3>
<table border="1" cellspacing="0" cellpadding="3">
<tr><th>Oznaka</th><th>Značenje</th><th>Jedinica</th></tr>
<tr><td>FEd, HEd</td><td>vertikalna i horizontalna računska sila na ležajnoj ploči
(HEd od stupa prema van)</td><td>kN</td></tr>
<tr><td>HEd ≥ 0,2·FEd</td><td>najmanja horizontalna sila (preporuka za ležajeve)</td><td>-</td></tr>
<tr><td>Razred betona, fyk</td><td>C20/25 do C50/60; granica popuštanja armature</td><td>MPa</td></tr>
<tr><td>γc, γs, αcc</td><td>parcijalni koeficijenti betona i čelika; koeficijent dugotrajnih
učinaka</td><td>-</td></tr>
<tr><td>cnom, dg</td><td>zaštitni sloj; najveće zrno agregata</td><td>mm</td></tr>
<tr><td>b, hcol</td><td>širina konzole (= širina stupa); dimenzija stupa u smjeru konzole</td><td>mm</td></tr>
<tr><td>hc, hf, lc</td><td>visina konzole na licu stupa i na kraju; prepust od lica stupa</td><td>mm</td></tr>
<tr><td>ac</td><td>udaljenost sile FEd od lica stupa</td><td>mm</td></tr>
<tr><td>ap, bp, hb</td><td>ležajna ploča uzduž i poprijeko konzole; visina ležaja iznad
konzole (krak sile HEd)</td><td>mm</td></tr>
<tr><td>HGore, HDolje</td><td>duljina stupa iznad i ispod konzole u crtežu i modelu</td><td>mm</td></tr>
</table>
<p>Tablica slučajeva opterećenja dodaje daljnje parove FEd, HEd; svaki se proračunava, a
mjerodavan je najnepovoljniji. Skupina <b>Podaci o projektu</b> daje tekstove zaglavlja
dokumenata i položaj konzole u zgradi za IFC model.</p>

<h3>Model i provjere</h3>
<p>Sila FEd prenosi se kosim tlačnim štapom do čvora uz stup, a vlačna sila glavne armature
uravnotežuje horizontalnu komponentu i HEd (EN 1992-1-1, J.3 i 6.5). Provjeravaju se: čvor pod
ležajnom pločom, tlačni štap, VRd,max, glavna vlačna armatura, poprečni vlak u ravnini zatege
(6.5.3(3)), horizontalne i vertikalne spone te uvjet kratke konzole ac ≤ z0. Svaka provjera ulazi u
najveću iskorištenost, a konzola zadovoljava kad nijedna ne prelazi 100 %.</p>

<h3>Rezultati</h3>
<ul>
<li><b>Proračun</b>: izvještaj s formulama, vrijednostima i zaključkom.</li>
<li><b>Model tlačnih štapova i zatega</b> i <b>Nacrt armature</b>: crteži (kotačić miša povećava, povlačenje pomiče).</li>
<li><b>Iskaz materijala</b>: šipke s masama; beton (m³) i oplata (m²) u svojim retcima.</li>
</ul>

<h3>Provjera proračuna</h3>
<p><a href=")") +
           manualUrl +
           QString::fromUtf8(R"(">Priručnik za provjeru proračuna</a> uspoređuje vrijednosti programa s
ručnim proračunom zadane konzole i s objavljenim proračunima.</p>)");
}

// Takes a file path, not a URL. The callback is kept as long as the connection below, so whatever
// it captures must live as long as the window; an empty std::function would throw at the first
// click on a link.
THelpWindow::THelpWindow(const QString& manualPath, std::function<void(const QString&)> openDocument,
                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Pomoć - Tramvel"));
    browser_ = new QTextBrowser;
    // Otherwise the browser would follow a clicked link itself and replace the help text;
    // anchorClicked is emitted either way.
    browser_->setOpenLinks(false);
    browser_->setHtml(HelpHtml(QUrl::fromLocalFile(manualPath).toString()));
    // The callback is moved into the lambda, so openDocument must not be used after this line.
    // With the dialog as context, the connection ends when the dialog is destroyed.
    connect(browser_, &QTextBrowser::anchorClicked, this, [open = std::move(openDocument)](const QUrl& url) {
        // Local files are handed over as plain paths, other links as the whole URL text.
        open(url.isLocalFile() ? url.toLocalFile() : url.toString());
    });
    auto* buttons = new QDialogButtonBox;
    // The reject role makes the box emit rejected, so the button closes the dialog by the same
    // reject() as the Escape key.
    buttons->addButton("&Zatvori", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The browser and the button box were made without a parent; adding them to the dialog's
    // layout makes the dialog their owner, which deletes them with itself.
    auto* column = new QVBoxLayout(this);
    column->addWidget(browser_);
    column->addWidget(buttons);
    resize(720, 560);
}

} // namespace tramvel
