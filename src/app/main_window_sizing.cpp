// The window's command "Predloži dimenzije...": the fields read as "Proračunaj" reads them, the
// dialog, and a chosen proposal written back into the fields.
#include <QLineEdit>

#include "app/input_tab.h"
#include "app/main_window.h"
#include "app/sizing_dialog.h"
#include "base/number_text.h"
#include "input/read_input.h"

namespace tramvel {

void TFormMain::OpenSizingDialog() {
    CommitInlineEdit();
    const TFieldTexts texts = inputTab_->Texts();
    TUlaz input = design_.Input;
    std::string failedKey;
    if (auto err = tramvel::ReadInput(texts, input, &failedKey)) {
        ShowInputError(*err, failedKey);
        return;
    }
    auto* dialog = new TSizingDialog(
        input, [this](const TCandidate& c) { ApplyProposal(c); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    dialog->Search();
}

void TFormMain::ApplyProposal(const TCandidate& proposal) {
    // The five inputs change as one undo step (hcol: the column the proposal was designed in).
    TFieldTexts texts = inputTab_->Texts();
    texts.Text("hc") = FmtFixed(0, proposal.hc);
    texts.Text("hf") = FmtFixed(0, proposal.hf);
    texts.Text("lc") = FmtFixed(0, proposal.lc);
    texts.Text("hcol") = FmtFixed(0, proposal.hcol);
    texts.Beton = proposal.Beton;
    recordPaused_ = true;
    inputTab_->SetTexts(texts);
    recordPaused_ = false;
    RecordInputChange(QString::fromUtf8("Predložene dimenzije"));
    Calculate();
}

} // namespace tramvel
