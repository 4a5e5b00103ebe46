// The input tab: the five groups with the 21 input fields, the concrete class list, the HEd
// option, the load cases, the node model, the project data of the documents, the help text and the sketch.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "engine/konzola.h"
#include "input/fields.h"

namespace tramvel {

class TLoadCaseTable;
class TSketchView;
class TUiSeam;

class TInputTab final : public QWidget {
public:
    struct TField {
        QLineEdit* Edit;
        std::string Key;
    };

    // `fallback` gives the values the sketch draws for texts that do not read.
    TInputTab(TUiSeam& seam, std::function<const TUlaz&()> fallback, QWidget* parent = nullptr);

    // Called after every change of any input (a field's text, the class list, the check box).
    void OnInputChanged(std::function<void()> handler) { onChanged_ = std::move(handler); }

    const std::vector<TField>& Fields() const { return fields_; }
    // The edit boxes of the project data, in the order of ProjectFields; null where the entry is
    // the check box IfcStupBox.
    const std::vector<QLineEdit*>& ProjectEdits() const { return projectEdits_; }
    // The edit box registered under exactly this key (an input or a project key), or null.
    QLineEdit* FindField(const std::string& key) const;
    QComboBox* ConcreteClassList() const { return classList_; }
    QCheckBox* HMinBox() const { return hMin_; }
    QComboBox* NodeModelList() const { return cvorList_; }
    QCheckBox* IfcStupBox() const { return ifcStup_; }
    TSketchView* Sketch() const { return sketch_; }
    // The group of the sketch, for the window to place beside the fields.
    QWidget* SketchPane() const { return sketchPane_; }
    TLoadCaseTable* LoadCases() const { return loadCases_; }

    // The raw state of every input, and setting it (each change rebuilds the sketch).
    TFieldTexts Texts() const;
    void SetTexts(const TFieldTexts& texts);

    // Builds the sketch for the first time; until then changes do not rebuild it.
    void SetReady(bool ready);

private:
    QGroupBox* AddGroup(const char* title);
    QLineEdit* AddField(QGroupBox* group, const TFieldDef& def);
    QGroupBox* AddProjectGroup();
    void Changed();

    std::vector<TField> fields_;
    std::vector<QLineEdit*> projectEdits_;
    QComboBox* classList_ = nullptr;
    QCheckBox* hMin_ = nullptr;
    QCheckBox* ifcStup_ = nullptr;
    QComboBox* cvorList_ = nullptr;
    TSketchView* sketch_ = nullptr;
    QWidget* sketchPane_ = nullptr;
    TLoadCaseTable* loadCases_ = nullptr;
    std::function<void()> onChanged_;
};

// The help text under the groups, one line per element.
extern const char* const InputHelpLines[13];

} // namespace tramvel
