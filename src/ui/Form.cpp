/*
 * Runs a top-level window's life: construction that finishes in AfterConstruction, showing and
 * hiding with placement and activation through Screen(), moving the focus between its controls, a
 * modal loop run through the UI driver, the close protocol, and routing of keyboard input. The
 * focus state is shared by SetFocusedControl, FocusControl and DefocusControl: active_,
 * activeControl_, focusedControl_, and the focusChanging_, redirected_ and redirect_ trio that
 * records requests made while OnExit handlers run. A form must pass AfterConstruction before Show
 * or ShowModal, which assert it. Release defers freeing by posting CM_RELEASE, which WndProc turns
 * into Free later.
 */
#include "ui/Form.h"

#include "ui/Application.h"
#include "ui/Errors.h"
#include "ui/Screen.h"
#include "ui/UiDriver.h"

#include <cassert>

namespace vondrel {

namespace {

// Shared by the throws in SetActiveControl, SetFocus and FocusControl.
const char* const kCannotFocus = "Cannot focus a disabled or invisible window";

// Border thickness per side. Only the sizeable styles get 4, and bsSingle, bsDialog and
// bsToolWindow fall to 3. With CaptionHeight, a bsSizeable 400 x 300 form has a client area of 392
// x 273 (400 - 8, 300 - 8 - 19).
int FrameWidth(TFormBorderStyle style) {
    switch (style) {
    case bsNone:
        return 0;
    case bsSizeable:
    case bsSizeToolWin:
        return 4;
    default:
        return 3;
    }
}

int CaptionHeight(TFormBorderStyle style) {
    switch (style) {
    case bsNone:
        return 0;
    case bsToolWindow:
    case bsSizeToolWin:
        return 16;
    default:
        return 19;
    }
}

} // namespace

const TEnumInfo& TEnumTraits<TCloseAction>::Info() {
    // Each name list here follows its enum's declaration order in Form.h.
    static const TEnumInfo info("TCloseAction", {"caNone", "caHide", "caFree", "caMinimize"});
    return info;
}
const TEnumInfo& TEnumTraits<TPosition>::Info() {
    static const TEnumInfo info("TPosition", {"poDesigned", "poDefault", "poDefaultPosOnly",
                                              "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter",
                                              "poMainFormCenter", "poOwnerFormCenter"});
    return info;
}
const TEnumInfo& TEnumTraits<TBorderIcon>::Info() {
    static const TEnumInfo info("TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
    return info;
}
const TEnumInfo& TEnumTraits<TFormBorderStyle>::Info() {
    static const TEnumInfo info("TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog",
                                                     "bsToolWindow", "bsSizeToolWin"});
    return info;
}
const TEnumInfo& TEnumTraits<TWindowState>::Info() {
    static const TEnumInfo info("TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"});
    return info;
}

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    // Built once by the first form constructed; Publish exposes properties and events that the
    // base classes already have.
    static const TClassInfo& info = DescribeClass<TForm>("TForm", [](TClassBuilder<TForm>& c) {
        c.Property("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl);
        c.Property("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons);
        c.Property("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle);
        c.Property("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight);
        c.Property("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth);
        c.Property("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview);
        c.Property("ModalResult", &TForm::ModalResult, &TForm::SetModalResult);
        c.Property("Position", &TForm::Position, &TForm::SetPosition);
        c.Property("Scaled", &TForm::Scaled, &TForm::SetScaled);
        c.Property("WindowState", &TForm::WindowState, &TForm::SetWindowState);
        c.Publish({"BiDiMode", "Caption", "Color", "Ctl3D", "Enabled", "Font", "ParentFont", "PopupMenu",
                   "ShowHint", "Visible"});
        c.Event("OnActivate", &TForm::OnActivate);
        c.Event("OnClose", &TForm::OnClose);
        c.Event("OnCloseQuery", &TForm::OnCloseQuery);
        c.Event("OnCreate", &TForm::OnCreate);
        c.Event("OnDeactivate", &TForm::OnDeactivate);
        c.Event("OnDestroy", &TForm::OnDestroy);
        c.Event("OnHide", &TForm::OnHide);
        c.Event("OnShow", &TForm::OnShow);
        c.Publish({"OnClick", "OnDblClick", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnResize"});
        // The client size follows from the size and the border.
        c.NotStored({"ClientHeight", "ClientWidth"});
        c.TakesDocumentElement();
    });
    SetClass(info);
    // A form is built in its constructors; it and its components load until
    // AfterConstruction.
    BeginLoading();
    // This runs while loading, so VisibleChanged returns early: no OnHide and no call to the
    // driver.
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetBounds(0, 0, 400, 300);
    // The form stays registered until BeforeDestruction removes it.
    Screen().AddForm(this);
}

TForm::~TForm() = default;

void TForm::AfterConstruction() {
    // A failure recorded while the form or its components were read from their descriptions ends
    // construction here; AbandonConstruction never returns.
    if (const std::exception_ptr failure = DescriptionFailureInTree())
        AbandonConstruction(failure);
    TWinControl::AfterConstruction();
    // Set before DoCreate so that an OnCreate handler calling Show or ShowModal passes their
    // assert.
    created_ = true;
    DoCreate();
}

void TForm::AbandonConstruction(std::exception_ptr failure) {
    // The form never came to life: it goes without its OnDestroy, as it had no OnCreate.
    OnDestroy = nullptr;
    // failure is held by value, so it is still valid after Free when it is rethrown.
    Free();
    std::rethrow_exception(failure);
}

void TForm::DoCreate() {
    OnCreate(this);
}

void TForm::BeforeDestruction() {
    // A modal form that is destroyed during its run takes itself off the modal stack first.
    if (Screen().TopModalForm() == this)
        Screen().PopModal(this);
    // The form goes whatever its handler does: a failure is reported, as the message
    // loop would, instead of leaving a half-destroyed form behind (or ending the program
    // when the form is freed from a destructor).
    try {
        OnDestroy(this);
    } catch (const std::exception& error) {
        Application().HandleException(error);
    }
    // This does not call Deactivate, so a dying form fires no OnDeactivate; the screen is still
    // told, and the form it picks is activated.
    if (active_) {
        active_ = false;
        Screen().FormDeactivated(this);
        if (TForm* next = Screen().NextFormToActivate(this))
            next->Activate();
    }
    Screen().RemoveForm(this);
    TWinControl::BeforeDestruction();
}

void TForm::SetWindowState(TWindowState state) {
    if (state == windowState_)
        return;
    // Only the stored state changes and the form is repainted; its bounds stay as they are.
    windowState_ = state;
    Invalidate();
}

TRect TForm::ClientRect() const {
    const int frame = FrameWidth(borderStyle_);
    // Clamped at zero, so a form smaller than its border and caption has an empty client area
    // rather than a negative one.
    return {0, 0, std::max(Width() - 2 * frame, 0),
            std::max(Height() - 2 * frame - CaptionHeight(borderStyle_), 0)};
}

void TForm::SetClientWidth(int width) {
    // These are the inverse of ClientRect: on a bsSizeable form, SetClientHeight(273) sets Height
    // to 273 + 8 + 19 = 300.
    SetWidth(width + 2 * FrameWidth(borderStyle_));
}

void TForm::SetClientHeight(int height) {
    SetHeight(height + 2 * FrameWidth(borderStyle_) + CaptionHeight(borderStyle_));
}

void TForm::SetActiveControl(TWinControl* control) {
    if (control == activeControl_.Get())
        return;
    // nullptr is always accepted. Any other control must have this form as its parent form and
    // must not be the form itself; CanFocus is checked only once loading is over.
    if (control &&
        (control == this || GetParentForm(control) != this || (!Loading() && !control->CanFocus())))
        throw EInvalidOperation(kCannotFocus);
    // While loading or inactive the control is only remembered, and Activate focuses it later;
    // otherwise the move goes through SetFocusedControl with OnExit and OnEnter.
    if (Loading() || !active_) {
        activeControl_ = control;
        return;
    }
    SetFocusedControl(control);
}

void TForm::Show() {
    assert(created_ && "forms are created with Create<T>()");
    // Showing a visible form only activates it, so OnShow fires once per hidden-to-visible change.
    if (Visible())
        BringToFront();
    else
        SetVisible(true);
}

void TForm::Hide() {
    SetVisible(false);
}

void TForm::VisibleChanged() {
    TControl::VisibleChanged();
    // The base runs first; during loading or destruction a visibility change fires no events and
    // tells the driver nothing.
    if (Loading() || Destroying())
        return;
    if (Visible()) {
        PlaceOnScreen();
        DoShow();
        CurrentUiDriver().FormShown(*this);
        // Checked again because OnShow or the driver can have hidden the form or started freeing
        // it.
        if (Visible() && !Destroying())
            Activate();
    } else {
        DoHide();
        CurrentUiDriver().FormHidden(*this);
        // Hiding the active form deactivates it (OnDeactivate) and hands activation to the form
        // the screen chooses next.
        if (active_) {
            Deactivate();
            if (TForm* next = Screen().NextFormToActivate(this))
                next->Activate();
        }
    }
}

void TForm::DoShow() {
    OnShow(this);
}

void TForm::DoHide() {
    OnHide(this);
}

void TForm::PlaceOnScreen() {
    const TForm* center = nullptr;
    // The two screen styles center on Screen()'s size. The two form styles center on the owner
    // when it is a form and otherwise fall back to the screen. Any other position keeps the
    // current bounds. A 400 x 300 form on a 1000 x 800 screen goes to (300, 250).
    switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
        break;
    case poMainFormCenter:
    case poOwnerFormCenter:
        center = dynamic_cast<const TForm*>(Owner());
        break;
    default:
        return;
    }
    if (center)
        SetBounds(center->Left() + (center->Width() - Width()) / 2,
                  center->Top() + (center->Height() - Height()) / 2, Width(), Height());
    else
        SetBounds((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2, Width(), Height());
}

void TForm::BringToFront() {
    if (Visible())
        Activate();
}

void TForm::Activate() {
    // Calling it again is a no-op, and a dying form is never activated.
    if (active_ || Destroying())
        return;
    // Only one form is active: the previous one gets its OnDeactivate before this one counts as
    // active.
    if (TForm* previous = Screen().ActiveForm(); previous && previous != this)
        previous->Deactivate();
    active_ = true;
    Screen().FormActivated(this);
    TWinControl* target = activeControl_.Get();
    // The remembered control is used only if it can still take the focus; otherwise the first
    // control FindNextControl returns is used.
    if (target && !target->CanFocus())
        target = nullptr;
    if (!target)
        target = FindNextControl(nullptr, true, true, false);
    // self notices the form being freed by an OnExit or OnEnter handler; OnActivate fires only if
    // the form survived and is still active.
    TComponentRef<TForm> self(this);
    SetFocusedControl(target);
    if (self && active_)
        OnActivate(this);
}

void TForm::Deactivate() {
    if (!active_)
        return;
    active_ = false;
    Screen().FormDeactivated(this);
    // A dying form still reports to the screen but fires no OnDeactivate.
    if (!Destroying())
        OnDeactivate(this);
}

void TForm::SetFocus() {
    if (!Visible() || !Enabled())
        throw EInvalidOperation(kCannotFocus);
    // This activates the form but does not move the focus between its controls.
    if (!active_)
        Activate();
}

void TForm::FocusControl(TWinControl* control) {
    if (focusChanging_) {
        // Someone moves the focus while the control being left runs its OnExit: that
        // request wins over the move in progress.
        redirect_ = control;
        redirected_ = true;
        return;
    }
    // If the form is inactive, the control is remembered and Activate focuses it.
    if (!control->CanFocus() || !Visible() || !Enabled())
        throw EInvalidOperation(kCannotFocus);
    if (!active_) {
        activeControl_ = control;
        Activate();
        return;
    }
    SetFocusedControl(control);
}

bool TForm::SetFocusedControl(TWinControl* target) {
    // Passing the form itself means no control has the focus.
    TWinControl* goal = target == this ? nullptr : target;
    if (focusChanging_) {
        redirect_ = goal;
        redirected_ = true;
        // A request made while an OnExit handler runs is only recorded; the outer call carries it
        // out once the exits are done.
        return false;
    }
    TWinControl* old = focusedControl_.Get();
    activeControl_ = goal;
    if (old == goal)
        return true;

    TComponentRef<TForm> self(this);
    // The new control counts as focused while the old one runs its OnExit, as on the
    // platform: an exit handler can tell where the focus is going.
    focusChanging_ = true;
    redirected_ = false;
    TWinControl* container = old;
    TWinControl* lastExited = nullptr;
    // The walk goes up from the old control and fires OnExit on each container that does not hold
    // the goal, stopping at the common ancestor or the form. Moving from edit E in panel P1 to
    // edit F in panel P2 exits E, then P1, and stops at the form.
    while (container && container != this && !(goal && container->ContainsControl(goal))) {
        lastExited = container;
        TComponentRef<TWinControl> exiting(container);
        try {
            container->DoExit();
        } catch (...) {
            // The move is abandoned: the control being left keeps the focus.
            focusChanging_ = false;
            redirected_ = false;
            if (self) {
                activeControl_ = old;
                focusedControl_ = old;
            }
            throw;
        }
        if (!self)
            return false;
        // If the exited control was freed, its Parent can no longer be read, so the walk stops
        // there.
        if (redirected_ || !exiting)
            break;
        container = container->Parent();
    }
    focusChanging_ = false;

    if (redirected_) {
        redirected_ = false;
        TWinControl* redirect = redirect_.Get();
        redirect_ = nullptr;
        if (redirect == old) {
            // The control being left took the focus back: it keeps it.
            activeControl_ = old;
            focusedControl_ = old;
            return false;
        }
        // The controls already exited are left, so the focus is placed on the innermost container
        // that has not run OnExit, and the new request continues from there. The original goal was
        // not reached, hence false.
        TWinControl* stillFocused = lastExited ? lastExited->Parent() : old;
        focusedControl_ = stillFocused == this ? nullptr : stillFocused;
        SetFocusedControl(redirect);
        return false;
    }

    std::vector<TWinControl*> entering;
    // The chain from the goal up to the common container; in the example above it is [F, P2], and
    // it is entered outermost first: P2, then F.
    for (TWinControl* c = goal; c && c != this && c != container; c = c->Parent())
        entering.push_back(c);
    focusedControl_ = container == this ? nullptr : container;
    for (auto it = entering.rbegin(); it != entering.rend(); ++it) {
        // While each OnEnter runs, the control being entered counts as focused.
        focusedControl_ = *it;
        (*it)->DoEnter();
        if (!self)
            return false;
        // Here focusChanging_ is false, so a move made by OnEnter has already completed in a
        // nested call; this call only stops.
        if (activeControl_.Get() != goal)
            return false; // an OnEnter moved the focus on
    }
    focusedControl_ = goal;
    return true;
}

void DefocusControl(TWinControl* control, bool removing) {
    // Nothing happens when the control has no parent form or is the form. When removing, the focus
    // record moves up to the control's parent, so a later exit walk never starts inside the
    // removed controls.
    TForm* form = GetParentForm(control);
    if (!form || form == control)
        return;
    if (removing && control->ContainsControl(form->focusedControl_.Get())) {
        TWinControl* parent = control->Parent();
        form->focusedControl_ = parent == form ? nullptr : parent;
    }
    if (control->ContainsControl(form->activeControl_.Get())) {
        // A full move to no control (with OnExit) happens only when the form is active, not dying,
        // and no move is in progress; otherwise the remembered control is simply cleared.
        if (form->active_ && !form->Destroying() && !form->focusChanging_)
            form->SetFocusedControl(nullptr);
        else
            form->activeControl_ = nullptr;
    }
}

TModalResult TForm::ShowModal() {
    if (Visible() || !Enabled() || modal_)
        throw EInvalidOperation("Cannot make a visible window modal");
    assert(created_ && "forms are created with Create<T>()");
    TComponentRef<TForm> self(this);
    modal_ = true;
    Screen().PushModal(this);
    TModalResult result = mrCancel;
    try {
        Show();
        // Reset after Show, so a ModalResult set by OnShow or OnActivate is discarded.
        modalResult_ = mrNone;
        CurrentUiDriver().ProcessMessages();
        while (self) {
            const TModalResult answer = CurrentUiDriver().RunModal(*this);
            if (!self)
                break;
            // A result set by the form wins; otherwise the driver's answer is used, and mrNone
            // becomes mrCancel. When CloseModal refuses, it resets the result and the loop runs
            // again.
            if (modalResult_ == mrNone)
                modalResult_ = answer != mrNone ? answer : mrCancel;
            if (CloseModal())
                break;
        }
        // A form freed during the run returns mrCancel.
        if (self)
            result = modalResult_;
    } catch (...) {
        // The modal state is undone and the form hidden before the failure propagates, the same
        // cleanup as the normal path.
        if (self) {
            modal_ = false;
            Screen().PopModal(this);
            Hide();
        }
        throw;
    }
    if (self) {
        modal_ = false;
        Screen().PopModal(this);
        Hide();
    }
    return result;
}

bool TForm::CloseModal() {
    try {
        // If CloseQuery refuses, OnClose is skipped and the action stays caNone. caHide and
        // caMinimize both end the run; caFree also schedules a deferred free.
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        if (action == caNone) {
            modalResult_ = mrNone;
            return false;
        }
        if (action == caFree)
            Release();
        return true;
    } catch (const std::exception& error) {
        // A failing handler is reported and counts as a refusal, so the modal loop keeps going.
        modalResult_ = mrNone;
        Application().HandleException(error);
        return false;
    }
}

void TForm::Close() {
    if (modal_) {
        // A modal form only records mrCancel; CloseQuery and OnClose run later in CloseModal,
        // called from ShowModal's loop.
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    // The default action is caHide; OnClose can change it through the reference.
    TCloseAction action = caHide;
    DoClose(action);
    switch (action) {
    case caNone:
        break;
    case caHide:
        Hide();
        break;
    case caMinimize:
        SetWindowState(wsMinimized);
        break;
    case caFree:
        Release();
        break;
    }
}

bool TForm::CloseQuery() {
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction& action) {
    OnClose(this, action);
}

void TForm::Release() {
    // The guard keeps CM_RELEASE from being posted twice; the flag is never cleared, as the form
    // is freed.
    if (releasing_)
        return;
    releasing_ = true;
    PostMessage(Handle(), CM_RELEASE);
}

void TForm::WndProc(TMessage& message) {
    switch (message.Msg) {
    // WM_CLOSE goes through the same CloseQuery and OnClose protocol.
    case WM_CLOSE:
        Close();
        return;
    case CM_RELEASE:
        Free();
        return;
    default:
        TWinControl::WndProc(message);
    }
}

bool TForm::DialogKey(Word key, TShiftState shift) {
    // Tab without Ctrl moves through the whole form, backwards with Shift. An arrow moves among
    // the siblings in the active control's parent, forwards for Right and Down, and is consumed
    // only when there is an active control.
    if (!shift.Contains(ssAlt)) {
        if (key == VK_TAB && !shift.Contains(ssCtrl)) {
            SelectNext(ActiveControl(), !shift.Contains(ssShift), true);
            return true;
        }
        if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
            if (TWinControl* active = ActiveControl()) {
                if (TWinControl* parent = active->Parent())
                    parent->SelectNext(active, key == VK_RIGHT || key == VK_DOWN, false);
                return true;
            }
        }
    }
    return TWinControl::DialogKey(key, shift);
}

namespace {

char32_t UpperAscii(char32_t c) {
    // Only 'a' to 'z' change, so 'é' comes back as is.
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}

} // namespace

void TForm::KeyboardInput(Word key, TShiftState shift, char32_t character) {
    TComponentRef<TForm> self(this);
    TComponentRef<TWinControl> target(ActiveControl() ? ActiveControl() : this);
    // With no active control the form itself is the target, and no DialogCode exemption applies.
    const bool toControl = target.Get() != this;

    unsigned wanted = 0;
    switch (key) {
    case VK_TAB:
        wanted = DLGC_WANTTAB;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        wanted = DLGC_WANTARROWS;
        break;
    case VK_RETURN:
    case VK_ESCAPE:
        wanted = DLGC_WANTALLKEYS;
        break;
    default:
        break;
    }
    // A navigation key reaches DialogKey unless the target control claims it through DialogCode or
    // WantSpecialKey. A Tab sent to a control whose DialogCode includes DLGC_WANTTAB therefore
    // reaches the control instead of moving the focus.
    if (wanted && !(toControl && ((target->DialogCode() & wanted) || target->WantSpecialKey(key))) &&
        DialogKey(key, shift))
        return;
    if (!self || !target)
        return;

    Word down = key;
    // With KeyPreview the form sees the key before the control, and setting it to 0 swallows it
    // for both.
    if (keyPreview_ && toControl) {
        KeyDown(down, shift);
        if (down == 0 || !self)
            return;
    }
    if (target)
        target->KeyDown(down, shift);
    if (down == 0 || !self)
        return;

    if (character) {
        // Alt without Ctrl sends the character only to DialogChar, with no KeyPress. Otherwise
        // DialogChar gets first chance unless the control asks for characters, then preview and
        // the control's KeyPress follow, and a 0 stops them.
        if (shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
            DialogChar(UpperAscii(character));
        } else if (target) {
            const bool wantsChars = toControl && (target->DialogCode() & DLGC_WANTCHARS);
            if (!wantsChars && DialogChar(UpperAscii(character)))
                return;
            char32_t typed = character;
            if (keyPreview_ && toControl && self)
                KeyPress(typed);
            if (typed && self && target)
                target->KeyPress(typed);
        }
    } else if (shift.Contains(ssAlt) && !shift.Contains(ssCtrl) && key >= 'A' && key <= 'Z') {
        DialogChar(key);
    }
    if (!self)
        return;

    Word up = key;
    // The active control is read again, because the handlers above can have moved the focus.
    TWinControl* focused = ActiveControl() ? ActiveControl() : this;
    if (keyPreview_ && focused != this) {
        KeyUp(up, shift);
        if (up == 0 || !self)
            return;
    }
    focused->KeyUp(up, shift);
}

void TForm::CharacterInput(char32_t character) {
    TComponentRef<TForm> self(this);
    TWinControl* target = ActiveControl() ? ActiveControl() : this;
    char32_t typed = character;
    if (keyPreview_ && target != this)
        KeyPress(typed);
    // The control gets the character only if it is still the active control after the form's
    // preview.
    if (typed && self && ActiveControl() == target)
        target->KeyPress(typed);
}

TUserResult TForm::UserCanType() const {
    return TUserResult::Refused("a form takes no typing");
}

} // namespace vondrel
