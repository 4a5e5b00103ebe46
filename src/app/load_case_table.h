// The load cases under the load fields: the name of case 1 (whose forces are the fields FEd and
// HEd) and a table of the further cases, one row each with its name, FEd and HEd as typed. Rows
// are added and removed with the two buttons beside it, up to the most cases a design takes.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "input/load_cases.h"

namespace tramvel {

class TLoadCaseTable final : public QWidget {
public:
    explicit TLoadCaseTable(QWidget* parent = nullptr);

    // Called after every change of a name, a force, or the rows.
    void OnChanged(std::function<void()> handler) { onChanged_ = std::move(handler); }

    std::string Naziv1() const;
    std::vector<TCaseTexts> Cases() const;
    void SetCases(const std::string& naziv1, const std::vector<TCaseTexts>& cases);

    QLineEdit* Naziv1Edit() const { return naziv1_; }
    QTableWidget* Table() const { return table_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* RemoveButton() const { return remove_; }

    // A new row at the end (with the focus on its name), and the current row removed.
    void AddCase();
    void RemoveCase();

private:
    void Changed();
    void UpdateButtons();

    QLineEdit* naziv1_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    bool setting_ = false; // SetCases fills the table: no change is reported per cell
    std::function<void()> onChanged_;
};

} // namespace tramvel
