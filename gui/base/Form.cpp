/*
 * Implements top-level forms on top of TWinControl. Border style, icons and form style are turned
 * into window styles by Styles, which both window creation (CreateParams) and live changes
 * (ApplyStyles) use. The visible_ and windowState_ fields hold what the description or code asked
 * for, and Show, SetWindowState and CreateWnd apply them once a window exists. While a description
 * is loading, client sizes and showing are deferred until Loaded and AfterConstruction. WndProc
 * turns close, activate, size and destroy messages into the form's events and tells
 * TFormWindowUser components about the messages listed in the header.
 */
#include "Form.h"

#include <algorithm>

#include "Application.h"
#include "FormLoader.h"
#include "Resources.h"
#include "StageTimes.h"

namespace gui {

// Starts hidden at 320×240 outer size; a description or caller changes both later.
TForm::TForm(TComponent* owner, const std::string& className) : TWinControl(owner) {
    SetClassName(className);
    visible_ = false;
    SetBounds(0, 0, 320, 240);
}

// SetDestroying makes any later FireDestroy return at once, so a WM_DESTROY that arrives while the
// base destructor tears the window down cannot run OnDestroy against a half-destroyed object.
TForm::~TForm() {
    // Too late for OnDestroy here: the class that bound it is gone already (see Free).
    SetDestroying();
    Application.RemoveForm(this);
}

void TForm::Free() {
    // With a window, OnDestroy arrives through WndProc's WM_DESTROY case; without one it is fired
    // directly, so in both cases it runs exactly once before delete.
    if (HandleAllocated())
        DestroyWnd();  // WM_DESTROY runs OnDestroy
    else
        FireDestroy();
    delete this;
}

void TForm::FireDestroy() {
    // destroyFired_ stops a second call (Free without a window, then a later WM_DESTROY) from
    // firing OnDestroy again.
    if (destroyFired_ || Destroying()) return;
    destroyFired_ = true;
    Fire(OnDestroy, this);
}

// Builds the style pair from border style, border icons and form style. For example, bsSizeable
// with the default icons gives WS_CAPTION|WS_THICKFRAME|WS_SYSMENU|WS_MINIMIZEBOX|WS_MAXIMIZEBOX
// and no extended style. Dialog and tool-window borders never get minimize or maximize boxes.
void TForm::Styles(DWORD& style, DWORD& exStyle) const {
    style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    exStyle = 0;
    switch (borderStyle_) {
        case bsNone:
            style |= WS_POPUP;
            break;
        case bsSingle:
            style |= WS_CAPTION;
            break;
        case bsSizeable:
            style |= WS_CAPTION | WS_THICKFRAME;
            break;
        case bsDialog:
            style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
            exStyle |= WS_EX_DLGMODALFRAME;
            break;
        case bsToolWindow:
            style |= WS_CAPTION;
            exStyle |= WS_EX_TOOLWINDOW;
            break;
        case bsSizeToolWin:
            style |= WS_CAPTION | WS_THICKFRAME;
            exStyle |= WS_EX_TOOLWINDOW;
            break;
    }
    // The system menu needs a caption, so bsNone ignores every border icon.
    if (borderStyle_ != bsNone && (borderIcons_ & biSystemMenu)) {
        style |= WS_SYSMENU;
        if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable) {
            if (borderIcons_ & biMinimize) style |= WS_MINIMIZEBOX;
            if (borderIcons_ & biMaximize) style |= WS_MAXIMIZEBOX;
        }
        // Windows shows the help button only when neither a minimize nor a maximize box is
        // present, so biHelp is dropped otherwise.
        if ((borderIcons_ & biHelp) && !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
            exStyle |= WS_EX_CONTEXTHELP;
    }
    if (formStyle_ == fsStayOnTop) exStyle |= WS_EX_TOPMOST;
}

void TForm::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    DWORD style, exStyle;
    Styles(style, exStyle);
    // The disabled state comes from Enabled, not from Styles, so ApplyStyles keeps it separately.
    params.style = style | (Enabled() ? 0 : WS_DISABLED);
    params.exStyle = exStyle;
    params.parent = nullptr;  // a form is always a top-level window
}

void TForm::CreateWnd() {
    // Each component that implements TFormWindowUser hears about every window this form makes,
    // including one made again after a destroy.
    TWinControl::CreateWnd();
    HWND window = Handle();
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* user = dynamic_cast<TFormWindowUser*>(Component(i))) user->FormWindowMade(window);
    // A minimized or maximized state set while no window existed is applied now, but only for a
    // form that is meant to be visible.
    if (windowState_ != wsNormal && visible_) SetWindowState(windowState_);
}

void TForm::ApplyStyles() {
    HWND hwnd = HandleAllocated() ? Handle() : nullptr;
    if (!hwnd) return;
    DWORD style, exStyle;
    Styles(style, exStyle);
    // These state bits belong to the live window, not to the border settings, so they are carried
    // over from the current style.
    const DWORD keep = WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE;
    LONG_PTR oldStyle = GetWindowLongPtrA(hwnd, GWL_STYLE);
    SetWindowLongPtrA(hwnd, GWL_STYLE,
                      static_cast<LONG_PTR>(style) | (oldStyle & static_cast<LONG_PTR>(keep)));
    // Topmost cannot be switched through the extended style, so it is masked out here and set by
    // SetWindowPos; SWP_FRAMECHANGED makes Windows redraw and remeasure the new frame.
    SetWindowLongPtrA(hwnd, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle & ~WS_EX_TOPMOST));
    SetWindowPos(hwnd, formStyle_ == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// All three setters compare first, so setting the current value does not restyle the window.
void TForm::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    ApplyStyles();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == borderIcons_) return;
    borderIcons_ = icons;
    ApplyStyles();
}

void TForm::SetFormStyle(TFormStyle style) {
    if (style == formStyle_) return;
    formStyle_ = style;
    ApplyStyles();
}

void TForm::SetPosition(TPosition position) {
    position_ = position;
    // Clearing placed_ makes the next Show of a hidden form position it again under the new rule.
    placed_ = false;
}

TWindowState TForm::WindowState() const {
    // With a window, the real state is read back, so a user's minimize or maximize is reported
    // even though windowState_ still holds the last requested value.
    if (HandleAllocated()) {
        HWND hwnd = const_cast<TForm*>(this)->Handle();
        if (IsIconic(hwnd)) return wsMinimized;
        if (IsZoomed(hwnd)) return wsMaximized;
        return wsNormal;
    }
    return windowState_;
}

void TForm::SetWindowState(TWindowState state) {
    windowState_ = state;
    if (!Showing()) return;
    static const int kCommands[] = {SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
    // kCommands is indexed by the enum's order: wsNormal → SW_RESTORE, wsMinimized → SW_MINIMIZE,
    // wsMaximized → SW_MAXIMIZE. A form not on screen only stores the state, and Show uses it
    // later.
    ShowWindow(Handle(), kCommands[state]);
}

// The frame is the extra outer size over the client area. For a live window 336×279 with a 320×240
// client area it is 16×39. Without a window, a 100×100 client rectangle is expanded by
// AdjustWindowRectEx for the current styles, and the growth is the frame.
SIZE TForm::FrameSize() const {
    if (HandleAllocated()) {
        HWND hwnd = const_cast<TForm*>(this)->Handle();
        RECT window, client;
        GetWindowRect(hwnd, &window);
        GetClientRect(hwnd, &client);
        return SIZE{(window.right - window.left) - client.right,
                    (window.bottom - window.top) - client.bottom};
    }
    DWORD style, exStyle;
    Styles(style, exStyle);
    RECT r{0, 0, 100, 100};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return SIZE{r.right - r.left - 100, r.bottom - r.top - 100};
}

RECT TForm::ClientRect() const {
    if (HandleAllocated()) return TWinControl::ClientRect();
    SIZE frame = FrameSize();
    // Before a window exists the client area is derived from the outer size, clamped at zero so a
    // tiny form never reports a negative size.
    return RECT{0, 0, std::max(0, Width() - static_cast<int>(frame.cx)),
                std::max(0, Height() - static_cast<int>(frame.cy))};
}

void TForm::SetClientWidth(int width) {
    // While the description is read the border may still change; Loaded sets it again.
    if (Loading()) pendingClientWidth_ = width;
    // The outer width is the client width plus the frame width of the current border. For example,
    // 300 with a 16-pixel frame gives 316.
    SetBounds(Left(), Top(), width + FrameSize().cx, Height());
}

void TForm::SetClientHeight(int height) {
    if (Loading()) pendingClientHeight_ = height;
    SetBounds(Left(), Top(), Width(), height + FrameSize().cy);
}

void TForm::SetClientSize(int width, int height) {
    SetClientWidth(width);
    SetClientHeight(height);
}

// Moves the form by its Position rule; the other positions keep the current bounds. With the main
// form at (100,100) and 800×600, a 400×300 form goes to (300,250). The owner and main-form rules
// both use the application's main form, and fall back to screen centring when that form is this
// one, missing or not showing.
void TForm::PlaceOnScreen() {
    int x = Left(), y = Top();
    TForm* main = Application.MainForm();
    switch (position_) {
        case poMainFormCenter:
        case poOwnerFormCenter:
            if (main && main != this && main->Showing()) {
                x = main->Left() + (main->Width() - Width()) / 2;
                y = main->Top() + (main->Height() - Height()) / 2;
                break;
            }
            [[fallthrough]];
        case poScreenCenter:
        case poDesktopCenter:
            x = (GetSystemMetrics(SM_CXSCREEN) - Width()) / 2;
            y = (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2;
            break;
        default:
            return;
    }
    SetBounds(x, y, Width(), Height());
}

bool TForm::Showing() const {
    // Counts as showing only when a window exists and Windows reports it visible, so visible_
    // alone is not enough.
    return HandleAllocated() && IsWindowVisible(const_cast<TForm*>(this)->Handle());
}

void TForm::Show() {
    if (Showing()) {
        // Already on screen: neither moved nor raised nor activated.
        visible_ = true;
        // SWP_SHOWWINDOW with no move, z-order or activation keeps the place and stacking
        // unchanged while still marking the window shown.
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return;
    }
    visible_ = true;
    // During loading only visible_ is recorded; AfterConstruction shows the form after OnCreate.
    if (Loading()) return;  // shown once made (AfterConstruction)
    // Handle is taken before the stage mark, so "window made" is recorded with a window present.
    HWND hwnd = Handle();
    MarkStage("window made", Name());
    // Placement happens only on the first showing after construction or after SetPosition, so a
    // form the user moved keeps its place when hidden and shown again.
    if (!placed_) {
        PlaceOnScreen();
        placed_ = true;
    }
    static const int kCommands[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
    // Indexed by windowState_, so a form requested minimized or maximized first appears that way.
    ShowWindow(hwnd, kCommands[windowState_]);
    // HWND_TOP without SWP_NOACTIVATE raises and activates the newly shown form.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    MarkStage("window shown", Name());
    Fire(OnShow, this);
}

void TForm::Hide() {
    bool wasShowing = Showing();
    visible_ = false;
    // OnHide fires only for a form that was really on screen; hiding a hidden one just clears
    // visible_.
    if (!wasShowing) return;
    ShowWindow(Handle(), SW_HIDE);
    Fire(OnHide, this);
}

void TForm::SetVisible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

void TForm::Close() {
    bool canClose = true;
    // A handler sets canClose to false to refuse; it starts as true, so no handler means the form
    // may close.
    Fire(OnCloseQuery, this, canClose);
    if (!canClose) return;
    TCloseAction action = caHide;
    Fire(OnClose, this, action);
    switch (action) {
        case caNone:
            return;
        case caMinimize:
            SetWindowState(wsMinimized);
            return;
        case caHide:
        // caFree is handled like caHide. The form object survives, and closing the main form ends
        // the application instead of hiding it.
        case caFree:
            // The application keeps its forms as long as it runs, so a form asked to free
            // itself is hidden.
            if (Application.MainForm() == this)
                Application.Terminate();
            else
                Hide();
            return;
    }
}

bool TForm::Active() const {
    return HandleAllocated() && GetActiveWindow() == const_cast<TForm*>(this)->Handle();
}

TWinControl* TForm::ActiveControl() const {
    // Prefers the window that has the keyboard focus when it lies on this form; otherwise
    // FocusedChild gives the one remembered for the form.
    TWinControl* focused = TWinControl::FromHandle(GetFocus());
    if (focused && focused->TopLevelControl() == this) return focused;
    return FocusedChild();
}

void TForm::LoadFromDescription(const std::string& text) {
    LoadDescription(*this, text);
}

void TForm::LoadFromResource(const std::string& resourceName) {
    LoadDescription(*this, ResourceData(resourceName));
}

void TForm::AfterConstruction() {
    // created_ makes repeated calls do nothing, so a caller and Application::CreateForm can both
    // call it safely.
    if (created_) return;
    created_ = true;
    MarkStage("description read", Name());
    Fire(OnCreate, this);
    // Shows a form the description marked visible, after OnCreate has had a chance to change it.
    if (visible_ && !Showing()) Show();
    MarkStage("form made", Name());
}

// Returns true for a name this form handles or deliberately ignores. Any other name goes to
// TWinControl. Enum names map to values by their position in each list, which follows the enum
// declarations.
bool TForm::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "BorderStyle")) {
        SetBorderStyle(static_cast<TBorderStyle>(value.AsEnum(
            {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"})));
    } else if (SameText(name, "BorderIcons")) {
        SetBorderIcons(value.AsSet({"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}));
    } else if (SameText(name, "Position")) {
        SetPosition(static_cast<TPosition>(value.AsEnum(
            {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
             "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"})));
    } else if (SameText(name, "FormStyle")) {
        SetFormStyle(static_cast<TFormStyle>(
            value.AsEnum({"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"})));
    } else if (SameText(name, "WindowState")) {
        SetWindowState(
            static_cast<TWindowState>(value.AsEnum({"wsNormal", "wsMinimized", "wsMaximized"})));
    } else if (SameText(name, "ClientWidth")) {
        SetClientWidth(value.AsInt());
    } else if (SameText(name, "ClientHeight")) {
        SetClientHeight(value.AsInt());
    } else if (SameText(name, "OnCreate")) {
        BindEvent(OnCreate, value);
    } else if (SameText(name, "OnShow")) {
        BindEvent(OnShow, value);
    } else if (SameText(name, "OnHide")) {
        BindEvent(OnHide, value);
    } else if (SameText(name, "OnActivate")) {
        BindEvent(OnActivate, value);
    } else if (SameText(name, "OnDeactivate")) {
        BindEvent(OnDeactivate, value);
    } else if (SameText(name, "OnClose")) {
        BindEvent(OnClose, value);
    } else if (SameText(name, "OnCloseQuery")) {
        BindEvent(OnCloseQuery, value);
    } else if (SameText(name, "OnDestroy")) {
        BindEvent(OnDestroy, value);
    } else if (SameText(name, "OnPaint")) {
        BindEvent(OnPaint, value);
    } else if (SameText(name, "OnResize")) {
        BindEvent(OnResize, value);
    } else if (SameText(name, "PixelsPerInch") || SameText(name, "TextHeight") ||
               SameText(name, "OldCreateOrder") || SameText(name, "Scaled")) {
        // Design-time values of the form designer; nothing at run time depends on them.
    } else {
        // Names matched nowhere above are left to the base class, whose result is returned
        // unchanged.
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

void TForm::Loaded() {
    TWinControl::Loaded();
    // Client sizes given in the description are applied again now that every property, including
    // the border style, is known. The fields are reset to -1 so later calls set the size directly.
    if (pendingClientWidth_ >= 0) SetClientWidth(pendingClientWidth_);
    if (pendingClientHeight_ >= 0) SetClientHeight(pendingClientHeight_);
    pendingClientWidth_ = pendingClientHeight_ = -1;
}

void TForm::PaintWindow(HDC dc, const RECT& area) {
    // painted_ makes the first-paint stage marks appear only for the first paint.
    if (!painted_) MarkStage("first paint begins", Name());
    // Without csOpaque the damaged area is cleared to the background first, so OnPaint draws on a
    // clean area.
    if (!(ControlStyle() & csOpaque)) ::FillRect(dc, &area, BackgroundBrush());
    if (OnPaint) {
        // The canvas is bound to the paint DC only for the OnPaint call and unbound right after,
        // which restores its selected objects into the DC before painting ends.
        canvas_.SetHandle(dc);
        canvas_.Font().Assign(Font());
        canvas_.Brush().SetColor(Color());
        Fire(OnPaint, this);
        canvas_.SetHandle(nullptr);
    }
    // Child graphic controls are drawn after OnPaint, so they appear over whatever the handler
    // painted.
    PaintControls(dc, area);
    if (!painted_) MarkStage("first paint done", Name());
    painted_ = true;
}

void TForm::TellWindowUsers(UINT msg, WPARAM wParam, LPARAM lParam) {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* user = dynamic_cast<TFormWindowUser*>(Component(i)))
            user->FormWindowMessage(msg, wParam, lParam);
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Users hear these messages before the form's own handling, so at WM_DESTROY they run before
    // OnDestroy.
    if (msg == WM_SHOWWINDOW || msg == WM_EXITSIZEMOVE || msg == WM_DESTROY)
        TellWindowUsers(msg, wParam, lParam);
    switch (msg) {
        case WM_CLOSE:
            // WM_CLOSE becomes a Close request and is not passed on, so the default handling never
            // destroys the window and OnCloseQuery and OnClose decide the outcome.
            Close();
            return 0;
        case WM_DESTROY:
            FireDestroy();
            // OnDestroy runs before the base class handles destruction, while the controls still
            // exist.
            return TWinControl::WndProc(msg, wParam, lParam);
        case WM_ACTIVATE: {
            bool active = LOWORD(wParam) != WA_INACTIVE;
            // A nonzero high word means the window is minimized; focus is restored only when it is
            // activated without being minimized.
            if (active && !HIWORD(wParam)) {
                // Give the focus back to the control that had it, or the first in tab order.
                TWinControl* target = FocusedChild();
                if (!target || !target->CanFocus()) {
                    std::vector<TWinControl*> order;
                    GetTabOrderList(order);
                    // When no remembered child can take focus, the first control in tab order gets
                    // it. With none, the default handling sets the focus itself.
                    target = order.empty() ? nullptr : order.front();
                }
                if (target)
                    target->SetFocus();
                else
                    TWinControl::WndProc(msg, wParam, lParam);
            } else {
                TWinControl::WndProc(msg, wParam, lParam);
            }
            // Both events fire after focus handling, so OnActivate sees the restored active
            // control.
            Fire(active ? OnActivate : OnDeactivate, this);
            return 0;
        }
        case WM_SIZE: {
            // The base class resizes and aligns the children first, so OnResize sees the new
            // layout.
            LRESULT result = TWinControl::WndProc(msg, wParam, lParam);
            Fire(OnResize, this);
            return result;
        }
        default:
            return TWinControl::WndProc(msg, wParam, lParam);
    }
}

}  // namespace gui
