/*
 * Builds the page on which the corbel's inputs are typed and converts between its widgets and one
 * TFieldTexts. The constructor makes the widgets from the tables InputFields and ProjectFields,
 * and the positions in fields_ and projectEdits_ follow those tables, so Texts and SetTexts pair
 * widgets with texts by index. An edit that affects the sketch goes through Changed, which redraws
 * it and then calls the handler of OnInputChanged; project data calls the handler alone. The
 * sketch reads the fields back through callbacks, and SetReady(true) must come after construction
 * before it draws.
 */
#include "app/input_tab.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <string_view>
#include <utility>

#include "app/load_case_table.h"
#include "app/sketch_view.h"
#include "engine/konzola.h"
#include "input/number_syntax.h"
#include "input/project_data.h"
#include "input/read_input.h"

namespace tramvel {

const char* const InputHelpLines[13] = {
    "Proračun prema HRN EN 1992-1-1, Dodatak J.3 i pogl. 6.5 (model tlačnih štapova i zatega).",
    "",
    "Koraci:",
    " 1. tlačni čvor uz stup i krak z0 (iteracija)",
    " 2. sila u zatezi Ftd od FEd i HEd",
    " 3. provjera čvora ispod ležaja i tlačne dijagonale",
    " 4. VRd,c, VRd,max",
    " 5. odabir glavne armature - jedna savijena šipka (poz. 1), U-šipke na kraju (poz. 3)",
    " 6. horizontalne vilice s kukama k1·As,main (poz. 2)",
    " 7. vertikalne spone k2·FEd/fyd kad je ac > 0,5 hc i FEd > VRd,c (poz. 4 ...)",
    " 8. sidrenje u stupu: vertikalni krak poz. 1 = hc + lbd",
    "",
    "Decimalni separator može biti zarez ili točka. Vrijednosti se mogu upisati i klikom na kotu ili silu "
    "na skici desno (Enter = potvrdi, Esc = odustani).",
};

namespace {

// Undo and redo in a field belong to the window, which undoes every change of the input as one
// history: the edit box does not claim their keys for its own undo.
bool IsWindowUndoKey(QEvent* event) {
    // Qt sends ShortcutOverride to the focused widget before it fires a shortcut. An edit box that
    // accepts it keeps the key for itself; filtered out here, the key goes on to the window's undo
    // and redo actions.
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The standard redo key differs between platforms, so the two combinations the window
    // registers for redo, Ctrl+Y and Ctrl+Shift+Z, are also tested by name.
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Y) ||
           key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

// For the edit boxes of the project data, which have no key to show on the sketch; TFocusWatch
// does the same for the input fields and reports the focus besides.
class TUndoKeysToWindow final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        return IsWindowUndoKey(event) || QObject::eventFilter(watched, event);
    }
};

// The field's key when its edit box gets the focus.
class TFocusWatch final : public QObject {
public:
    // The parent is the watched edit box itself, so the filter is deleted with it. The sketch is
    // only pointed to and has to outlive the focus events of the box.
    TFocusWatch(std::string key, TSketchView* sketch, QObject* parent)
        : QObject(parent), key_(std::move(key)), sketch_(sketch) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) sketch_->SetFocusKey(key_);
        // FocusIn is reported but not swallowed: it goes on to the edit box, which would otherwise
        // not take the focus properly.
        return IsWindowUndoKey(event) || QObject::eventFilter(watched, event);
    }

private:
    std::string key_;
    TSketchView* sketch_;
};

// Which group each field of InputFields belongs to, by its index.
enum TGroupIndex { gOpci, gOpterecenje, gMaterijali, gGeometrija };
// The group of an input by its key; an input added to the list later without a group of its
// own goes with the general data, so that it is shown at all.
TGroupIndex GroupOf(std::string_view key) {
    // Whole keys are compared, so "ac" falls through to the geometry while "acc" stops at the
    // materials. "Naziv" is in none of the lists and ends at gOpci.
    for (std::string_view k : {"FEd", "HEd"})
        if (key == k) return gOpterecenje;
    for (std::string_view k : {"fyk", "gc", "gs", "acc", "cnom", "dg", "RazredIzlozenosti"})
        if (key == k) return gMaterijali;
    for (std::string_view k : {"b", "hcol", "hc", "hf", "lc", "ac", "ap", "bp", "hb", "HGore", "HDolje"})
        if (key == k) return gGeometrija;
    return gOpci;
}

// A caption as the window shows it (Greek letters and relation signs as symbols).
QString Shown(std::string_view caption) {
    return QString::fromStdString(ShownCaption(caption));
}

} // namespace

// Widgets get their default values before their signals are connected, so building the page
// reports no change. The sketch comes before the fields because AddField hands its pointer to each
// field's focus watch.
TInputTab::TInputTab(TUiSeam& seam, std::function<const TUlaz&()> fallback, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setHorizontalSpacing(15);

    // Indexed by TGroupIndex below, so the order here must be that of the enum.
    QGroupBox* groups[4] = {AddGroup("Opći podaci"), AddGroup("Opterećenje - računske vrijednosti (GSN)"),
                            AddGroup("Materijali"), AddGroup("Geometrija konzole i stupa")};
    // The sketch is a pane of its own beside the fields (the window puts it in a splitter), so
    // that it keeps its width and height on a small screen while the fields scroll.
    QGroupBox* sketchGroup = AddGroup("Skica - klik na kotu za upis");
    // AddGroup made the group a child of this tab. Detached, it has no owner until the window
    // places SketchPane() in its splitter.
    sketchGroup->setParent(nullptr);
    sketchPane_ = sketchGroup;

    // These callbacks run later, on members that are still null here: Texts dereferences
    // classList_, hMin_, cvorList_ and loadCases_, so the sketch must not call it before the
    // constructor is through.
    TSketchFields sketchFields{[this] { return Texts(); },
                               [this](const std::string& key) { return FindField(key); },
                               std::move(fallback)};
    sketch_ = new TSketchView(std::move(sketchFields), seam, sketchGroup);
    static_cast<QGridLayout*>(sketchGroup->layout())->addWidget(sketch_, 0, 0);

    // One pass in table order whatever the group, so that fields_[i] belongs to InputFields[i].
    // The keys "fyk" and "HEd" must stay in the table: the class list, the check box and the load
    // cases are created only when the loop meets them, and Texts uses them without a null test.
    for (int i = 0; i < FieldCount; ++i) {
        const std::string_view key = InputFields[static_cast<std::size_t>(i)].Key;
        const TGroupIndex g = GroupOf(key);
        if (key == "fyk") { // the class list stands before fyk
            auto* grid = static_cast<QGridLayout*>(groups[gMaterijali]->layout());
            grid->addWidget(new QLabel("Razred betona"), grid->rowCount(), 0);
            classList_ = new QComboBox;
            for (int c = 0; c < ConcreteClassCount; ++c) classList_->addItem(ConcreteClassName(c));
            classList_->setCurrentIndex(2);
            // The label has already added the row, so the list goes into the last one, rowCount()
            // - 1.
            grid->addWidget(classList_, grid->rowCount() - 1, 1);
            connect(classList_, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
        }
        AddField(groups[g], InputFields[static_cast<std::size_t>(i)]);
        if (key == "HEd") { // the option follows HEd
            auto* grid = static_cast<QGridLayout*>(groups[gOpterecenje]->layout());
            hMin_ = new QCheckBox(Shown(HMinCaption));
            hMin_->setChecked(true);
            // Spans the three columns of a field row: caption, edit box and unit.
            grid->addWidget(hMin_, grid->rowCount(), 0, 1, 3);
            connect(hMin_, &QCheckBox::toggled, this, [this] { Changed(); });
            // The further load cases follow the forces of case 1.
            loadCases_ = new TLoadCaseTable;
            grid->addWidget(loadCases_, grid->rowCount(), 0, 1, 3);
            loadCases_->OnChanged([this] { Changed(); });
        }
    }
    {
        // The model of the compression node at the column closes the geometry group.
        auto* grid = static_cast<QGridLayout*>(groups[gGeometrija]->layout());
        // Kept in a variable because adding the label raises rowCount(), and the list belongs in
        // the same row.
        const int row = grid->rowCount();
        grid->addWidget(
            new QLabel(QString::fromUtf8(CvorCaption.data(), static_cast<int>(CvorCaption.size()))), row, 0);
        cvorList_ = new QComboBox;
        for (std::string_view item : CvorItems)
            cvorList_->addItem(QString::fromUtf8(item.data(), static_cast<int>(item.size())));
        cvorList_->setCurrentIndex(0);
        cvorList_->setToolTip(QString::fromUtf8(
            "0: čvor na licu stupa (Dodatak J.3, slika J.5); 1: čvor u stupu za x1/2, krak sile ac + "
            "x1/2 (na strani sigurnosti)."));
        grid->addWidget(cvorList_, row, 1, 1, 2);
        connect(cvorList_, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    }
    // The stretch goes to the row after the last used one: with 12 rows, 0 to 11, row 12 takes the
    // spare height and the fields stay together at the top.
    for (QGroupBox* g : groups)
        static_cast<QGridLayout*>(g->layout())
            ->setRowStretch(static_cast<QGridLayout*>(g->layout())->rowCount(), 1);

    QString help;
    for (const char* line : InputHelpLines) help += QString::fromUtf8(line) + "\n";
    // Drops the newline after the last line, which would show as an empty line in the label.
    help.chop(1);
    auto* helpLabel = new QLabel(help);
    helpLabel->setWordWrap(true);
    helpLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* left = new QVBoxLayout;
    left->addWidget(groups[gOpci]);
    left->addWidget(groups[gOpterecenje]);
    left->addWidget(groups[gMaterijali]);
    left->addStretch(1);
    layout->addLayout(left, 0, 0);
    auto* middle = new QVBoxLayout;
    middle->addWidget(groups[gGeometrija]);
    middle->addWidget(AddProjectGroup());
    middle->addStretch(1);
    layout->addLayout(middle, 0, 1);
    layout->addWidget(helpLabel, 1, 0, 1, 2);
    // Column 2 holds nothing and takes the spare width, so the groups are not pulled apart on a
    // wide window.
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(1, 1);
}

QGroupBox* TInputTab::AddGroup(const char* title) {
    auto* group = new QGroupBox(" " + QString::fromUtf8(title) + " ", this);
    auto* grid = new QGridLayout(group);
    // The same caption width in each group lines up the edit boxes of groups that stand one above
    // the other.
    grid->setColumnMinimumWidth(0, 200);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(9, 4, 9, 6);
    return group;
}

QLineEdit* TInputTab::AddField(QGroupBox* group, const TFieldDef& def) {
    auto* grid = static_cast<QGridLayout*>(group->layout());
    // The row after those already there, so the order of the calls is the order on the screen.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(Shown(def.Caption)), row, 0);
    auto* edit = new QLineEdit(QString::fromUtf8(def.Default.data(), static_cast<int>(def.Default.size())));
    edit->setToolTip(Shown(FieldHint(def)));
    edit->setFixedWidth(def.Key == "Naziv" ? 130 : 80);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(QString::fromUtf8(def.Unit.data(), static_cast<int>(def.Unit.size()))), row,
                    2);
    // An owned copy of the table's key, for the focus watch and for the lookup in FindField.
    const std::string key(def.Key);
    edit->installEventFilter(new TFocusWatch(key, sketch_, edit));
    connect(edit, &QLineEdit::textChanged, this, [this] { Changed(); });
    // Texts and SetTexts use the position in this list as the index into TFieldTexts::Texts;
    // append only, in the order of InputFields.
    fields_.push_back({edit, key});
    return edit;
}

QGroupBox* TInputTab::AddProjectGroup() {
    // The texts of the documents' header, footer and title block: plain text as typed.
    QGroupBox* group = AddGroup("Podaci o projektu");
    auto* grid = static_cast<QGridLayout*>(group->layout());
    // Each entry adds exactly one element to projectEdits_, so that its index is also the index in
    // ProjectFields.
    for (const TProjectFieldDef& def : ProjectFields) {
        const int row = grid->rowCount();
        const QString caption = QString::fromUtf8(def.Caption.data(), static_cast<int>(def.Caption.size()));
        if (def.Kind == TProjectFieldKind::Flag) {
            // The one option of the group: checked keeps the column in the IFC model.
            ifcStup_ = new QCheckBox(caption);
            ifcStup_->setChecked(true);
            ifcStup_->setToolTip(QString::fromUtf8("Isključiti kad konstrukcijski model već sadrži stup"));
            grid->addWidget(ifcStup_, row, 0, 1, 3);
            // Calls the handler directly, not Changed, since the sketch shows nothing of the
            // project data.
            connect(ifcStup_, &QCheckBox::toggled, this, [this] {
                if (onChanged_) onChanged_();
            });
            // Holds the place of the check box in the list; without it the later edit boxes would
            // be paired with the wrong entries. ifcStup_ is a single pointer, so the table can
            // have one Flag entry.
            projectEdits_.push_back(nullptr);
            continue;
        }
        grid->addWidget(new QLabel(caption), row, 0);
        auto* edit = new QLineEdit;
        edit->installEventFilter(new TUndoKeysToWindow(edit));
        edit->setToolTip(def.Key == "Datum" ? QString::fromUtf8("Prazno: današnji datum (npr. 16.12.2026.)")
                                            : caption);
        if (def.Key == "Datum") edit->setPlaceholderText(QString::fromUtf8("današnji datum"));
        if (def.Kind == TProjectFieldKind::Number) {
            // A placeholder is only displayed: the text of an untouched box stays empty, and that
            // is what Texts returns.
            edit->setPlaceholderText("0");
            grid->addWidget(edit, row, 1);
            grid->addWidget(new QLabel(QString::fromUtf8(def.Unit.data(), static_cast<int>(def.Unit.size()))),
                            row, 2);
        } else {
            edit->setMinimumWidth(160);
            grid->addWidget(edit, row, 1, 1, 2);
        }
        // The sketch does not show the project: only the change is told.
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (onChanged_) onChanged_();
        });
        projectEdits_.push_back(edit);
    }
    grid->setRowStretch(grid->rowCount(), 1);
    return group;
}

// Input fields are searched before project data, so they win if a key stands in both. Callers must
// test for null, which means an unknown key or the check box.
QLineEdit* TInputTab::FindField(const std::string& key) const {
    for (const TField& f : fields_)
        if (f.Key == key) return f.Edit;
    for (std::size_t i = 0; i < projectEdits_.size(); ++i)
        if (ProjectFields[i].Key == key) return projectEdits_[i]; // null for the check box
    return nullptr;
}

TFieldTexts TInputTab::Texts() const {
    TFieldTexts t;
    for (std::size_t i = 0; i < fields_.size(); ++i) t.Texts[i] = fields_[i].Edit->text().toStdString();
    t.Beton = classList_->currentIndex();
    t.HMin = hMin_->isChecked();
    // Index 1 gives 1; the other choice, and a list with nothing selected (-1), give 0.
    t.CvorUStupu = cvorList_->currentIndex() == 1 ? 1 : 0;
    // Text is a pointer to a member of the project texts. A null edit box stands for the check
    // box, written as an empty text when checked and as "0" when cleared.
    for (std::size_t i = 0; i < projectEdits_.size(); ++i)
        t.Project.*ProjectFields[i].Text =
            projectEdits_[i] ? projectEdits_[i]->text().toStdString() : (ifcStup_->isChecked() ? "" : "0");
    t.Naziv1 = loadCases_->Naziv1();
    t.Cases = loadCases_->Cases();
    return t;
}

// Each widget that really changes reports at once, so a handler that calls Texts meanwhile sees
// new values mixed with old ones. Only after the return is the whole state set.
void TInputTab::SetTexts(const TFieldTexts& texts) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const QString text = QString::fromStdString(texts.Texts[i]);
        // Setting an equal text would still move the cursor to the end and drop the selection, so
        // it is skipped.
        if (fields_[i].Edit->text() != text) fields_[i].Edit->setText(text);
    }
    classList_->setCurrentIndex(ConcreteClassIndex(texts.Beton));
    hMin_->setChecked(texts.HMin);
    cvorList_->setCurrentIndex(texts.CvorUStupu == 1 ? 1 : 0);
    for (std::size_t i = 0; i < projectEdits_.size(); ++i) {
        if (!projectEdits_[i]) {
            // The reverse of Texts: "0" clears the box.
            ifcStup_->setChecked(ParseInteger(texts.Project.*ProjectFields[i].Text) != 0);
            continue;
        }
        const QString text = QString::fromStdString(texts.Project.*ProjectFields[i].Text);
        if (projectEdits_[i]->text() != text) projectEdits_[i]->setText(text);
    }
    loadCases_->SetCases(texts.Naziv1, texts.Cases);
}

void TInputTab::SetReady(bool ready) {
    // The sketch must be told it is ready before the rebuild, as it does not rebuild until then.
    // The window passes false when it closes.
    sketch_->SetReady(ready);
    if (ready) sketch_->RebuildSketch();
}

void TInputTab::Changed() {
    // The sketch is redrawn before the handler runs, so the window's reaction finds it up to date.
    sketch_->RebuildSketch();
    // Empty until the window registers a handler, and again once its destructor has taken it away.
    if (onChanged_) onChanged_();
}

} // namespace tramvel
