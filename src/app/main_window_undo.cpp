// The undo history of the input: every change of the fields as one step, typing in one field
// during one visit merged into one.
#include "app/main_window.h"

#include <QUndoCommand>

#include "app/input_tab.h"
#include "app/main_window_shared.h"
#include "app/sketch_view.h"
#include "input/project_data.h"

namespace tramvel {

using namespace window;

namespace {

// One change of the input as the user made it, kept as the whole input before and after, so that
// an opened file is one step just as a typed field. Typing in one field during one visit is one
// step: such commands merge.
class TInputCommand final : public QUndoCommand {
public:
    TInputCommand(TFieldTexts before, TFieldTexts after, std::string key, int visit, const QString& text,
                  std::function<void(const TFieldTexts&)> apply)
        : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)), key_(std::move(key)),
          visit_(visit), apply_(std::move(apply)) {}
    void undo() override { apply_(before_); }
    void redo() override {
        if (done_) apply_(after_); // the first redo is the push of a change already on screen
        done_ = true;
    }
    int id() const override { return key_.empty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = static_cast<const TInputCommand*>(other);
        if (o->key_ != key_ || o->visit_ != visit_) return false;
        after_ = o->after_;
        return true;
    }

private:
    TFieldTexts before_, after_;
    std::string key_; // the one field changed, or empty
    int visit_;
    std::function<void(const TFieldTexts&)> apply_;
    bool done_ = false;
};

// The key of the one edit field (input or project) in which `b` differs from `a`, or empty when
// anything else or more than one changed.
std::string SingleChangedField(const TFieldTexts& a, const TFieldTexts& b) {
    std::string key;
    TFieldTexts probe = a;
    for (std::size_t i = 0; i < a.Texts.size(); ++i)
        if (a.Texts[i] != b.Texts[i]) {
            if (!key.empty()) return {};
            key = std::string(InputFields[i].Key);
            probe.Texts[i] = b.Texts[i];
        }
    for (const TProjectFieldDef& def : ProjectFields)
        if (a.Project.*def.Text != b.Project.*def.Text) {
            if (!key.empty()) return {};
            key = std::string(def.Key);
            probe.Project.*def.Text = b.Project.*def.Text;
        }
    return probe == b ? key : std::string();
}
} // namespace

void TFormMain::InputChanged() {
    if (!loading_) {
        modified_ = inputTab_->Texts() != savedTexts_;
        setWindowModified(modified_);
        if (!recordPaused_) RecordInputChange({});
        if (live_) ScheduleLive();
    }
    UpdateStale();
}

void TFormMain::RecordInputChange(const QString& what) {
    TFieldTexts now = inputTab_->Texts();
    if (now == undoTexts_) return;
    const std::string key = what.isEmpty() ? SingleChangedField(undoTexts_, now) : std::string();
    const QString text = !what.isEmpty() ? what
                         : key.empty()   ? QString::fromUtf8("Promjena ulaznih podataka")
                                         : "Promjena polja " + Q(key);
    auto* command = new TInputCommand(undoTexts_, now, key, visit_, text,
                                      [this](const TFieldTexts& t) { ApplyTexts(t); });
    undoTexts_ = std::move(now);
    undo_.push(command);
}

void TFormMain::ApplyTexts(const TFieldTexts& texts) {
    inputTab_->Sketch()->EndInlineEdit(false); // committed before the step; nothing may record now
    recordPaused_ = true;
    inputTab_->SetTexts(texts);
    recordPaused_ = false;
    undoTexts_ = inputTab_->Texts();
    ++visit_; // typing after an undo is a step of its own
}

} // namespace tramvel
