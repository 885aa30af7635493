/*
 * Turns message identifiers and error texts into log entries and dialogs for a job form.
 * PostMessageId splits an identifier into kind, number and up to ten arguments, gets the pattern
 * through GetMessageText, fills it, logs identifier and text, and shows the text when the number
 * is positive. RecordError only logs. GetMessageText asks the form's Session for the catalogue
 * text and converts it for display, and ShowDialog builds the modal dialog with the form's caption
 * and font. Both logging paths do nothing while UserLeaving holds, and clear both logs on empty
 * input.
 */
#include "framework/MessageService.h"

#include "framework/BaseGene.h"
#include "framework/BaseGeneMessages.h"

#include "platform/SysUtils.h"
#include "support/TextRoutines.h"
#include "ui/Button.h"

namespace vondrel {

TMessageService::TMessageService(TfrmBaseGene& form) : form_(form) {}

bool TMessageService::UserLeaving() const {
    // Without a cancel button the user is never leaving.
    return form_.btnCancel && form_.ActiveControl() == form_.btnCancel;
}

void TMessageService::ClearLogs() {
    idLog_.clear();
    textLog_.clear();
}

void TMessageService::PostMessageId(const std::string& idText) {
    if (UserLeaving())
        return;
    if (idText.empty()) {
        ClearLogs();
        return;
    }
    // Every identifier is appended, repeats included, while the text log below skips a text it
    // already holds.
    idLog_ += idText + kLogSeparator;

    std::string rest = idText;
    std::string kind;
    std::string number;
    CutToken(rest, ";", kind);
    CutToken(rest, ";", number);
    // For "I;-000004;123" the kind is "I" and the number "-000004", which parses to -4, so nothing
    // is shown; a number that does not parse also counts as 0.
    const bool show = StrToIntDef(number, 0) > 0;
    std::vector<Variant> args;
    // The do-while takes at least one argument, so "E;000038" yields one empty argument; after
    // ten, the rest of the text is dropped.
    do {
        std::string arg;
        CutToken(rest, ";", arg);
        args.emplace_back(arg);
    } while (!rest.empty() && args.size() < 10);
    // Padding to ten gives each placeholder an argument.
    while (args.size() < 10)
        args.emplace_back(std::string());
    // The leading sign is cut before the lookup, so "-000004" is looked up as "000004".
    if (!show && !number.empty())
        number.erase(0, 1);

    std::string pattern;
    GetMessageText(kind, number, pattern);
    const std::string text = MessageText(pattern, args);
    // The search is for a substring, so a text contained in a longer logged text is not added
    // again.
    if (textLog_.find(text) == std::string::npos)
        textLog_ += text + kLogSeparator;
    if (show)
        ShowDialog(text, MessageKindDialogType(kind), {mbOK});
}

void TMessageService::RecordError(const std::string& text) {
    if (UserLeaving())
        return;
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) {
        ClearLogs();
        return;
    }
    idLog_ += std::string(kMsgRecordedError) + kLogSeparator;
    if (textLog_.find(trimmed) == std::string::npos)
        textLog_ += trimmed + kLogSeparator;
}

void TMessageService::GetMessageText(const std::string& kind, const std::string& number,
                                     std::string& text) const {
    const auto noCatalogue = [&] {
        const Variant args[] = {Variant(kind), Variant(number)};
        return FormatMessageText(kNoCatalogueText, args).value_or(kNoCatalogueText);
    };
    // Without a dispatch Session, the fallback text is filled with kind and number; value_or keeps
    // the unfilled fallback when formatting fails.
    if (!form_.Session.IsDispatch()) {
        text = noCatalogue();
    } else {
        // A catalogue that cannot answer is treated as no catalogue, so that the message
        // is still shown and logged.
        try {
            text = VarToStr(form_.Session.Call("GetMessage", kind, number));
        } catch (const std::exception&) {
            text = noCatalogue();
        }
    }
    // Catalogue and fallback texts alike go through ConvertDBValue.
    text = VarToStr(form_.KmConverter().ConvertDBValue(Variant(text)));
}

TModalResult TMessageService::ShowDialog(const std::string& text, TMsgDlgType dialogType,
                                         TMsgDlgButtons buttons) {
    // While a page change is checked, only error dialogs appear; the rest return mrNone unseen.
    if (form_.PageChanging && dialogType != mtError)
        return mrNone;
    const TCodeConverter& converter = form_.KmConverter();
    TModalResult result = mrNone;
    {
        TOwnedPtr<TMessageForm> dialog(CreateMessageDialog(text, dialogType, buttons));
        dialog->SetCaption(form_.Caption());
        // Button captions are replaced by local ones, converted for the interface, except when the
        // interface code page is "437".
        if (converter.UICodePage() != "437")
            for (TButton* button : dialog->ButtonControls())
                button->SetCaption(
                    VarToStr(converter.ConvertUIValue(Variant(LocalButtonCaption(button->Name())))));
        std::string fontName = dialog->Font()->Name();
        int charset = dialog->Font()->Charset();
        // SetChineseFont takes the font name and charset by reference; the adjusted values are
        // written back to the dialog.
        converter.SetChineseFont(converter.UIConvertMode(), fontName, charset);
        dialog->Font()->SetName(fontName);
        dialog->Font()->SetCharset(static_cast<TFontCharset>(charset));
        result = dialog->ShowModal();
    }
    // A mouse capture begun before the dialog ends with it.
    if (TWinControl* focused = form_.ActiveControl())
        PostMessage(focused->Handle(), WM_LBUTTONUP);
    // After an error the focus goes back to the last focused control when it is not the form
    // itself and can take it; a refusal is swallowed.
    if (dialogType == mtError) {
        TWinControl* last = form_.LastFocused();
        if (last && last != &form_ && last->CanFocus() && form_.Visible()) {
            try {
                form_.FocusControl(last);
            } catch (const std::exception&) {
                // The control could not take the focus after all; it stays where it is.
            }
        }
    }
    return result;
}

TModalResult TMessageService::ShowCatalogMessage(const std::string& kind, const std::string& number,
                                                 TMsgDlgButtons buttons, const std::vector<Variant>& args) {
    std::string pattern;
    GetMessageText(kind, number, pattern);
    const std::string text = MessageText(pattern, args);
    return ShowDialog(text, MessageKindDialogType(kind),
                      buttons.Empty() ? MessageKindButtons(kind) : buttons);
}

} // namespace vondrel
