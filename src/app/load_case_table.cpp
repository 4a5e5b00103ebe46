/*
 * Edits the load cases as texts, with the widgets themselves as the only store: Cases reads the
 * table's cells and SetCases writes them. User edits, added or removed rows and filling from
 * outside end in Changed, which calls the registered handler. While code fills cells, setting_
 * holds back the table's own signal, so that a whole operation on the table is reported once,
 * after it is complete. Case 1 is not in the table, so limits and row numbers are offset by it.
 */
#include "app/load_case_table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

#include "engine/konzola.h"

namespace tramvel {

namespace {

// A cell in which no item was ever set has a null item; it reads as an empty text.
std::string CellText(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

} // namespace

TLoadCaseTable::TLoadCaseTable(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setVerticalSpacing(2);

    grid->addWidget(new QLabel(QString::fromUtf8("Naziv slučaja 1 (FEd, HEd gore)")), 0, 0);
    naziv1_ = new QLineEdit("1");
    naziv1_->setFixedWidth(130);
    naziv1_->setToolTip(QString::fromUtf8("Naziv slučaja opterećenja 1; njegove sile su polja FEd i HEd."));
    grid->addWidget(naziv1_, 0, 1);
    connect(naziv1_, &QLineEdit::textChanged, this, [this] { Changed(); });

    table_ = new QTableWidget(0, 3);
    table_->setHorizontalHeaderLabels({"Naziv", "FEd [kN]", "HEd [kN]"});
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Set before the fixed height below, which is computed from it: with a font 16 pixels high a
    // row takes 22, and three rows 66.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setToolTip(QString::fromUtf8(
        "Daljnji slučajevi opterećenja (najviše " + std::to_string(MaxLoadCases) +
        " ukupno): naziv, FEd i HEd u kN. Armatura se bira tako da zadovolji svaki slučaj."));
    // Room for three rows; more scroll.
    table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() +
                           3 * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth());
    grid->addWidget(table_, 1, 0, 1, 3);
    // The signal comes for items set by code as well as for typing, hence the test of setting_.
    connect(table_, &QTableWidget::cellChanged, this, [this] {
        if (!setting_) Changed();
    });
    connect(table_, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });

    auto* buttons = new QHBoxLayout;
    add_ = new QPushButton(QString::fromUtf8("Dodaj &slučaj"));
    remove_ = new QPushButton(QString::fromUtf8("&Ukloni slučaj"));
    add_->setToolTip(QString::fromUtf8("Novi slučaj opterećenja na kraju tablice."));
    remove_->setToolTip(QString::fromUtf8("Uklanja označeni slučaj opterećenja."));
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 0, 1, 3);
    connect(add_, &QPushButton::clicked, this, [this] { AddCase(); });
    connect(remove_, &QPushButton::clicked, this, [this] { RemoveCase(); });
    // Comes last because it uses both buttons. With no rows yet it leaves the remove button
    // disabled.
    UpdateButtons();
}

std::string TLoadCaseTable::Naziv1() const {
    return naziv1_->text().toStdString();
}

// Rows are returned as they stand, a blank one as three empty texts, so the result has as many
// elements as the table has rows.
std::vector<TCaseTexts> TLoadCaseTable::Cases() const {
    std::vector<TCaseTexts> cases;
    for (int r = 0; r < table_->rowCount(); ++r)
        cases.push_back({CellText(table_, r, 0), CellText(table_, r, 1), CellText(table_, r, 2)});
    return cases;
}

void TLoadCaseTable::SetCases(const std::string& naziv1, const std::vector<TCaseTexts>& cases) {
    // A changed name reports through its own signal, at which moment the table still holds the old
    // cases.
    if (naziv1_->text() != QString::fromStdString(naziv1)) naziv1_->setText(QString::fromStdString(naziv1));
    // Equal cases leave the table alone, which keeps the current cell and an open editor and
    // reports nothing.
    if (Cases() == cases) return;
    setting_ = true;
    table_->setRowCount(static_cast<int>(cases.size()));
    for (int r = 0; r < table_->rowCount(); ++r) {
        const TCaseTexts& c = cases[static_cast<std::size_t>(r)];
        // The table owns the items and deletes the one it replaces.
        table_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(c.Naziv)));
        table_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(c.FEd)));
        table_->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(c.HEd)));
    }
    // Must be cleared before returning, or later typing in the table would go unreported.
    setting_ = false;
    UpdateButtons();
    Changed();
}

void TLoadCaseTable::AddCase() {
    // The 1 is case 1, which has no row: with a limit of 5, four rows fill the table. The test is
    // repeated here because AddCase can be called without the button.
    if (table_->rowCount() + 1 >= MaxLoadCases) return;
    setting_ = true;
    const int r = table_->rowCount();
    table_->insertRow(r);
    // A blank row is no case until something is typed into it; a case without a name is
    // called by its number.
    table_->setItem(r, 0, new QTableWidgetItem);
    table_->setItem(r, 1, new QTableWidgetItem);
    table_->setItem(r, 2, new QTableWidgetItem);
    setting_ = false;
    // The new row's name is typed first: the focus goes to its cell, open for typing.
    table_->setCurrentCell(r, 0);
    table_->setFocus(Qt::OtherFocusReason);
    // Opened last, so that the focus ends in the cell's editor and not on the table; it needs the
    // item created above.
    table_->editItem(table_->item(r, 0));
    UpdateButtons();
    Changed();
}

void TLoadCaseTable::RemoveCase() {
    const int r = table_->currentRow();
    // The current row is -1 when no cell is current.
    if (r < 0) return;
    table_->removeRow(r);
    UpdateButtons();
    // Removing a row sends no cellChanged, so the change is reported here.
    Changed();
}

void TLoadCaseTable::UpdateButtons() {
    // The opposite of the test in AddCase; the two must change together.
    add_->setEnabled(table_->rowCount() + 1 < MaxLoadCases);
    remove_->setEnabled(table_->currentRow() >= 0);
    // The rows are numbered as the cases: the first row is case 2.
    QStringList numbers;
    // Renumbered from the start each time, since removing a row moves up those below it: three
    // rows are always 2, 3 and 4.
    for (int r = 0; r < table_->rowCount(); ++r) numbers << QString::number(r + 2);
    table_->setVerticalHeaderLabels(numbers);
}

void TLoadCaseTable::Changed() {
    if (onChanged_) onChanged_();
}

} // namespace tramvel
