/*
 * Implements the control hierarchy: TControl keeps the position, visibility, font, color and text
 * of every control; TWinControl owns a real window and turns its messages into events;
 * TGraphicControl is windowless and paints into its parent's device context; TCustomControl paints
 * its own window through a canvas. Windows of our own class reach their control through
 * OwnWindowProc and the window's user data, while standard system controls are subclassed and
 * reach it through SubclassWindowProc, both sharing the ControlWindows map from handle to control.
 * Messages for a live control pass through SafeWndProc into WndProc and MapMessage, which routes
 * mouse input to graphic children, forwards notifications to the child that sent them and tracks
 * focus per top-level control in FocusedChildren, checked against LiveControls. Windows are made
 * lazily: Handle() first asks for the parent's handle, whose CreateWnd makes all child windows,
 * and setters keep to stored fields until a window exists.
 */
#include "Control.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace gui {

// Declared ahead so that the class registration and the subclassing in CreateWnd can take their
// addresses before the definitions below.
LRESULT CALLBACK OwnWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SubclassWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace {
// Name under which RegisterWindowClass registers OwnWindowProc; CreateWnd uses it whenever
// CreateParams leaves windowClass empty.
const char kWindowClass[] = "ZemblyWindow";

// The window classes that user32 itself provides; any other standard class is a common control.
bool User32Class(const std::string& name) {
    // Compared with SameText; a true result lets CreateWnd skip the common controls
    // initialisation, which only the other standard classes need.
    for (const char* own : {"BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR"})
        if (SameText(name, own)) return true;
    return false;
}

// Every window of a control, found without asking the system: window properties and the common
// controls' subclass chain both cost a round trip to the window server on some platforms, once
// per message, which made filling a list of thousands take seconds.
struct ControlWindow {
    // The control that receives this window's messages; the TWinControl destructor sets it to null
    // for a subclassed window, so the remaining messages go straight to standardProc.
    TWinControl* control = nullptr;
    // A standard control's own window procedure, which ours passes messages on to, in the
    // character set the window had when ours replaced it.
    WNDPROC standardProc = nullptr;
    // Taken from IsWindowUnicode when the window was subclassed; it picks CallWindowProcW or
    // CallWindowProcA so the standard procedure gets messages in the character set it expects.
    bool unicode = false;
};
// A function-local static, so the map exists before the first window is made whatever the order of
// static initialisation. Entries are added in WM_NCCREATE for our class and in CreateWnd for
// subclassed windows, and erased on WM_NCDESTROY or in the destructor.
std::unordered_map<HWND, ControlWindow>& ControlWindows() {
    static std::unordered_map<HWND, ControlWindow> windows;
    return windows;
}

LRESULT CallStandardProc(const ControlWindow& window, HWND hwnd, UINT msg, WPARAM wParam,
                         LPARAM lParam) {
    return window.unicode ? CallWindowProcW(window.standardProc, hwnd, msg, wParam, lParam)
                          : CallWindowProcA(window.standardProc, hwnd, msg, wParam, lParam);
}

// Callback that shows a popup menu at screen coordinates; until SetPopupMenuHandler sets it, it is
// empty and right-clicks and WM_CONTEXTMENU show no menu.
PopupMenuHandler& PopupHandler() {
    static PopupMenuHandler handler;
    return handler;
}

// Windowed controls that are alive; the focus bookkeeping checks a remembered control here
// before it touches it.
std::unordered_set<TWinControl*>& LiveControls() {
    // Filled by the TWinControl constructor and emptied by its destructor, so membership means the
    // object has not yet been destroyed.
    static std::unordered_set<TWinControl*> live;
    return live;
}

// Per top-level control, the child that last had the focus, so that OnExit/OnEnter fire when
// the focus moves between controls of one window and not when the user switches windows.
std::unordered_map<TWinControl*, TWinControl*>& FocusedChildren() {
    // A destroyed top-level control's entry is erased, and any entry naming a destroyed child is
    // set to null, both in the TWinControl destructor.
    static std::unordered_map<TWinControl*, TWinControl*> focused;
    return focused;
}

// The first call returns 101; after 0x7FFF the next id is 101 again, so child ids stay between 101
// and 0x7FFF.
int NextControlId() {
    static int id = 100;
    if (++id > 0x7FFF) id = 101;
    return id;
}

void RegisterWindowClass() {
    // Registers once per process; a class already registered under the same name
    // (ERROR_CLASS_ALREADY_EXISTS) counts as success rather than throwing.
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // CS_DBLCLKS makes Windows send the double-click messages that MouseMessage turns into
    // OnDblClick.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = OwnWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */);
    // Uses icon resource 1 of the executable, or the system application icon when the executable
    // has none.
    wc.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
    if (!wc.hIcon) wc.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512) /* IDI_APPLICATION */);
    wc.lpszClassName = kWindowClass;
    if (!RegisterClassExA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw Exception("Cannot register the window class");
    registered = true;
}

// Graphic controls have no window of their own, so a change repaints the covered area of the
// parent's window; nothing happens before the parent has a handle, and no erase is requested
// because own-class windows fill their background in WM_PAINT.
void InvalidateArea(TWinControl* parent, const RECT& area) {
    if (parent && parent->HandleAllocated()) InvalidateRect(parent->Handle(), &area, FALSE);
}

// Maps a cursor to the system cursor resource that LoadCursorA takes; crDefault, crNone and any
// other value give null, which the WM_SETCURSOR handling treats separately.
LPCSTR CursorResource(TCursor cursor) {
    switch (cursor) {
        case crArrow:
            return MAKEINTRESOURCEA(32512);
        case crIBeam:
            return MAKEINTRESOURCEA(32513);
        case crHourGlass:
            return MAKEINTRESOURCEA(32514);
        case crCross:
            return MAKEINTRESOURCEA(32515);
        case crSizeNWSE:
            return MAKEINTRESOURCEA(32642);
        case crSizeNESW:
            return MAKEINTRESOURCEA(32643);
        case crSizeWE:
            return MAKEINTRESOURCEA(32644);
        case crSizeNS:
            return MAKEINTRESOURCEA(32645);
        case crNo:
            return MAKEINTRESOURCEA(32648);
        case crHandPoint:
            return MAKEINTRESOURCEA(32649);
        default:
            return nullptr;
    }
}

TCursor CursorFromValue(const PropertyValue& value) {
    // Integers pass through unchecked; one with no case in CursorResource ends up with the default
    // cursor handling.
    if (value.kind == PropertyValue::Kind::Integer) return value.AsInt();
    static const struct {
        const char* name;
        TCursor cursor;
    } kCursors[] = {{"crDefault", crDefault}, {"crNone", crNone},
                    {"crArrow", crArrow},     {"crCross", crCross},
                    {"crIBeam", crIBeam},     {"crSizeNESW", crSizeNESW},
                    {"crSizeNS", crSizeNS},   {"crSizeNWSE", crSizeNWSE},
                    {"crSizeWE", crSizeWE},   {"crHourGlass", crHourGlass},
                    {"crNo", crNo},           {"crHandPoint", crHandPoint}};
    // Names are matched with SameText; an unknown name throws with the value's text as written.
    for (const auto& c : kCursors)
        if (SameText(value.AsIdent(), c.name)) return c.cursor;
    throw Exception("Invalid cursor '" + value.text + "'");
}

// Anything that is not a TWinControl counts as graphic: it has no window and its parent paints it
// and finds it under the pointer.
bool IsGraphic(const TControl* control) {
    return dynamic_cast<const TWinControl*>(control) == nullptr;
}

// A failure inside a window procedure must not unwind through the system's frames.
LRESULT SafeWndProc(TWinControl* control, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        return control->WndProc(msg, wParam, lParam);
    } catch (const std::exception& error) {
        ReportException(error);
    } catch (...) {
        ReportException(Exception("Unknown exception"));
    }
    // After an exception has been reported the message returns 0.
    return 0;
}
}  // namespace

void SetPopupMenuHandler(PopupMenuHandler handler) {
    PopupHandler() = std::move(handler);
}

// GetKeyState is negative while a key or button is down, as the message queue saw it for the
// message being handled.
TShiftState KeyboardShiftState() {
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    if (GetKeyState(VK_LBUTTON) < 0) shift |= ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0) shift |= ssRight;
    if (GetKeyState(VK_MBUTTON) < 0) shift |= ssMiddle;
    return shift;
}

// Mouse messages carry Shift, Ctrl and the buttons in wParam but not Alt, which is read from the
// key state instead.
TShiftState MouseShiftState(WPARAM wParam) {
    TShiftState shift = 0;
    if (wParam & MK_SHIFT) shift |= ssShift;
    if (wParam & MK_CONTROL) shift |= ssCtrl;
    if (wParam & MK_LBUTTON) shift |= ssLeft;
    if (wParam & MK_RBUTTON) shift |= ssRight;
    if (wParam & MK_MBUTTON) shift |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    return shift;
}

// =============================================================================================
// TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {
    SetClassName("TControl");
    // Every font change calls back here; FontAttributeChanged tells a copy from the parent apart
    // from a direct change by syncingFont_.
    font_.OnChange = [this] { FontAttributeChanged(); };
}

TControl::~TControl() {
    // Marking destruction first lets handlers reached during removal check Destroying(); the font
    // callback is cleared so no later change reaches a half-destroyed object.
    SetDestroying();
    font_.OnChange = nullptr;
    if (parent_) parent_->RemoveControl(this);
    parent_ = nullptr;
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    // Walks up from the new parent; finding this control there would make a cycle, so the call
    // throws before anything has changed.
    for (TWinControl* p = parent; p; p = p->Parent())
        if (p == this) throw Exception("A control cannot be its own parent");
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) parent_->InsertControl(this);
    // The inherited font is copied before ParentChanged, so a window that
    // TWinControl::ParentChanged makes already gets the new parent's font; an aligned control then
    // makes the new parent lay out again.
    ParentFontChanged();
    ParentChanged();
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

void TControl::ParentChanged() {
    // Repaints the area in the new parent; RemoveControl already repainted the old one.
    if (visible_) InvalidateArea(parent_, BoundsRect());
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Negative sizes become 0, and a call that changes nothing returns early, so repeated layout
    // passes settle.
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    RECT old = BoundsRect();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // Both the old and the new rectangle are repainted, so the area the control left is cleared as
    // well.
    if (visible_) {
        InvalidateArea(parent_, old);
        InvalidateArea(parent_, BoundsRect());
    }
    BoundsChanged();
    // The parent's aligning_ flag makes this a no-op while AlignControls itself is placing the
    // control.
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

// Stores bounds without repainting, notifying or aligning; used where the window has already moved
// or is about to be moved by SetWindowPos.
void TControl::UpdateBoundsFromWindow(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void TControl::BoundsChanged() {}

int TControl::ClientWidth() const {
    RECT r = ClientRect();
    return r.right - r.left;
}

int TControl::ClientHeight() const {
    RECT r = ClientRect();
    return r.bottom - r.top;
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    VisibleChanged();
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

void TControl::VisibleChanged() {
    InvalidateArea(parent_, BoundsRect());
}

// A graphic control shows only when it is visible and its parent shows; TWinControl overrides this
// with the window's own state.
bool TControl::Showing() const {
    return visible_ && parent_ && parent_->Showing();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    EnabledChanged();
}

void TControl::EnabledChanged() {
    Invalidate();
}

void TControl::SetParentFont(bool on) {
    parentFont_ = on;
    // Turning inheritance on copies the parent's font at once; turning it off keeps the current
    // font.
    if (on) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    // syncingFont_ is held around Assign so the OnChange calls it causes do not end inheritance in
    // FontAttributeChanged.
    syncingFont_ = true;
    font_.Assign(parent_->font_);
    syncingFont_ = false;
}

void TControl::FontAttributeChanged() {
    // A font change made directly, not through ParentFontChanged, ends inheritance from the
    // parent.
    if (!syncingFont_) parentFont_ = false;
    FontChanged();
}

void TControl::FontChanged() {
    Invalidate();
}

TColor TControl::Color() const {
    // With ParentColor the color is read from the parent on each call, so a parent change shows
    // through without copying, and color_ keeps the own value meanwhile.
    if (parentColor_ && parent_) return parent_->Color();
    return color_;
}

void TControl::SetColor(TColor color) {
    // Compared with the effective color before inheritance ends: setting exactly the inherited
    // color ends inheritance but fires no ColorChanged.
    bool changed = color != Color();
    color_ = color;
    parentColor_ = false;
    if (changed) ColorChanged();
}

void TControl::SetParentColor(bool on) {
    if (on == parentColor_) return;
    // The change is judged on the effective color, so switching inheritance while the own color
    // equals the parent's repaints nothing.
    TColor before = Color();
    parentColor_ = on;
    if (Color() != before) ColorChanged();
}

void TControl::ColorChanged() {
    Invalidate();
}

bool TControl::ShowHint() const {
    // Reads the parent's value on each call while inheritance is on.
    if (parentShowHint_ && parent_) return parent_->ShowHint();
    return showHint_;
}

void TControl::SetShowHint(bool on) {
    showHint_ = on;
    // Setting a value directly ends inheritance from the parent.
    parentShowHint_ = false;
}

void TControl::SetText(const std::string& text) {
    // Compared with Text(), which TWinControl reads from the window, so text the user typed counts
    // as the current value.
    if (text == Text()) return;
    text_ = text;
    TextChanged();
}

void TControl::TextChanged() {
    Invalidate();
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    // The parent lays out again for any change, including to alNone, so the other aligned controls
    // take up the freed space.
    if (parent_) parent_->AlignControls();
}

TComponent* TControl::PopupMenu() {
    // Looked up by name through Root() on every call, so a menu added later is still found; an
    // empty name means no menu.
    if (popupMenuName_.empty()) return nullptr;
    return Root()->FindComponent(popupMenuName_);
}

void TControl::Invalidate() {
    // Only the area in the parent's window is marked; the parent's WM_PAINT draws the control.
    if (visible_) InvalidateArea(parent_, BoundsRect());
}

void TControl::Update() {
    // A graphic control is painted with its parent, so updating means flushing the parent's
    // pending paint.
    if (parent_) parent_->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    // Reorders only the parent's child list, which for graphic controls is the order of painting
    // and of hit-testing, last on top.
    if (parent_) parent_->MoveControl(this, true);
}

void TControl::SendToBack() {
    if (parent_) parent_->MoveControl(this, false);
}

POINT TControl::OriginInWindow() const {
    // A windowed control's client coordinates start at its own window, a graphic control's at its
    // offset inside the parent's client area.
    if (!IsGraphic(this)) return POINT{0, 0};
    return POINT{left_, top_};
}

POINT TControl::ClientToScreen(POINT point) const {
    // Example: a graphic control at (10, 20) turns (5, 5) into (15, 25) in the parent, then into
    // screen coordinates through the parent's window; without a handle the point stays in parent
    // coordinates.
    const TWinControl* window = IsGraphic(this) ? parent_ : static_cast<const TWinControl*>(this);
    POINT origin = OriginInWindow();
    point.x += origin.x;
    point.y += origin.y;
    if (window && window->HandleAllocated())
        ::ClientToScreen(const_cast<TWinControl*>(window)->Handle(), &point);
    return point;
}

POINT TControl::ScreenToClient(POINT point) const {
    // The inverse of ClientToScreen: screen to the window first, then the graphic control's offset
    // is taken off.
    const TWinControl* window = IsGraphic(this) ? parent_ : static_cast<const TWinControl*>(this);
    if (window && window->HandleAllocated())
        ::ScreenToClient(const_cast<TWinControl*>(window)->Handle(), &point);
    POINT origin = OriginInWindow();
    point.x -= origin.x;
    point.y -= origin.y;
    return point;
}

TWinControl* TControl::TopLevelControl() {
    TControl* c = this;
    while (c->parent_) c = c->parent_;
    // Follows parent_ to the root; the result is null when the root is not a windowed control.
    return dynamic_cast<TWinControl*>(c);
}

// These virtual methods are where subclasses act before or instead of the bound handlers, each
// passing the handler and its arguments to Fire.
void TControl::Click() {
    Fire(OnClick, this);
}
void TControl::DblClick() {
    Fire(OnDblClick, this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    Fire(OnMouseDown, this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    Fire(OnMouseMove, this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    Fire(OnMouseUp, this, button, shift, x, y);
}

// A graphic control captures through its parent, which records it so RouteMouse keeps sending it
// the mouse; releasing happens only if this control holds the capture.
void TControl::SetMouseCapture(bool capture) {
    if (!parent_) return;
    if (capture)
        parent_->SetCaptureControl(this);
    else if (parent_->CaptureControl() == this)
        parent_->SetCaptureControl(nullptr);
}

void TControl::MouseMessage(UINT msg, WPARAM wParam, int x, int y) {
    // Mouse input arriving while the control is being destroyed is dropped.
    if (Destroying()) return;
    TShiftState shift = MouseShiftState(wParam);
    // Left is the default, which also covers WM_MOUSEMOVE, where the button is unused.
    TMouseButton button = mbLeft;
    switch (msg) {
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
            button = mbRight;
            break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            button = mbMiddle;
            break;
        default:
            break;
    }
    switch (msg) {
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            // With csDoubleClicks a double click fires DblClick (left button only) and a MouseDown
            // carrying ssDouble; without it the double click falls through and counts as a second
            // ordinary press.
            if (controlStyle_ & csDoubleClicks) {
                if (controlStyle_ & csCaptureMouse) SetMouseCapture(true);
                if (button == mbLeft) DblClick();
                MouseDown(button, shift | ssDouble, x, y);
                break;
            }
            [[fallthrough]];
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (controlStyle_ & csCaptureMouse) SetMouseCapture(true);
            // clicked_ marks a left press, so the matching release may fire Click.
            if (button == mbLeft && (controlStyle_ & csClickEvents)) clicked_ = true;
            MouseDown(button, shift, x, y);
            break;
        case WM_MOUSEMOVE:
            MouseMove(shift, x, y);
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            // Capture is released only once no button is still down, so letting go of one of two
            // held buttons keeps it.
            if ((controlStyle_ & csCaptureMouse) && !(shift & (ssLeft | ssRight | ssMiddle)))
                SetMouseCapture(false);
            if (button == mbLeft && clicked_) {
                clicked_ = false;
                // Click fires only when the release lies inside the control: with a width of 50, a
                // release at x = 50 is outside.
                if (x >= 0 && y >= 0 && x < width_ && y < height_) Click();
            }
            // If a click handler started destroying the control, MouseUp and the popup menu are
            // skipped.
            if (Destroying()) return;
            MouseUp(button, shift, x, y);
            // Graphic controls open their popup menu here on the right release; windowed controls
            // open theirs through WM_CONTEXTMENU.
            if (button == mbRight && IsGraphic(this)) {
                TComponent* menu = PopupMenu();
                if (menu && PopupHandler()) {
                    POINT p = ClientToScreen(POINT{x, y});
                    PopupHandler()(menu, p.x, p.y);
                }
            }
            break;
        }
        default:
            break;
    }
}

bool TControl::SetProperty(const std::string& name, const PropertyValue& value) {
    // Names starting with Font. go to the font with the prefix taken off, so Font.Size is set as
    // Size; a name the font knows ends ParentFont.
    if (name.size() > 5 && SameText(name.substr(0, 5), "Font.")) {
        bool known = font_.SetProperty(name.substr(5), value);
        if (known) SetParentFont(false);
        return known;
    }
    if (SameText(name, "Left")) {
        SetLeft(value.AsInt());
    } else if (SameText(name, "Top")) {
        SetTop(value.AsInt());
    } else if (SameText(name, "Width")) {
        SetWidth(value.AsInt());
    } else if (SameText(name, "Height")) {
        SetHeight(value.AsInt());
    } else if (SameText(name, "Visible")) {
        SetVisible(value.AsBool());
    } else if (SameText(name, "Enabled")) {
        SetEnabled(value.AsBool());
    } else if (SameText(name, "ParentFont")) {
        SetParentFont(value.AsBool());
    } else if (SameText(name, "Color")) {
        SetColor(ColorFromValue(value));
    } else if (SameText(name, "ParentColor")) {
        SetParentColor(value.AsBool());
    } else if (SameText(name, "Hint")) {
        SetHint(value.AsString());
    } else if (SameText(name, "ShowHint")) {
        SetShowHint(value.AsBool());
    } else if (SameText(name, "ParentShowHint")) {
        SetParentShowHint(value.AsBool());
    } else if (SameText(name, "Caption") || SameText(name, "Text")) {
        SetText(value.AsString());
    } else if (SameText(name, "Tag")) {
        SetTag(value.AsInt());
    } else if (SameText(name, "Cursor")) {
        SetCursor(CursorFromValue(value));
    } else if (SameText(name, "Align")) {
        // The position in this list becomes the TAlign value, so the list must keep the enum's
        // order.
        SetAlign(static_cast<TAlign>(
            value.AsEnum({"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"})));
    } else if (SameText(name, "PopupMenu")) {
        SetPopupMenuName(value.AsIdent());
    } else if (SameText(name, "OnClick")) {
        BindEvent(OnClick, value);
    } else if (SameText(name, "OnDblClick")) {
        BindEvent(OnDblClick, value);
    } else if (SameText(name, "OnMouseDown")) {
        BindEvent(OnMouseDown, value);
    } else if (SameText(name, "OnMouseMove")) {
        BindEvent(OnMouseMove, value);
    } else if (SameText(name, "OnMouseUp")) {
        BindEvent(OnMouseUp, value);
    } else {
        // Unknown names go to TComponent, whose result says whether the name was recognised.
        return TComponent::SetProperty(name, value);
    }
    return true;
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Copies the parent's font again once loading ends, so ParentFont holds whatever order the
    // properties and the parent were set in.
    ParentFontChanged();
}

// =============================================================================================
// Window procedures

LRESULT CALLBACK OwnWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE carries the creation parameter that CreateWnd sets to the control; storing it
    // now lets the messages sent during creation, before CreateWindowExA returns, reach the
    // control.
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* control = static_cast<TWinControl*>(create->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
        if (control) {
            control->hwnd_ = hwnd;
            ControlWindows()[hwnd].control = control;
        }
    }
    // Messages before WM_NCCREATE, or after the destructor cleared the user data, find no control
    // and get default handling.
    auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!control) return DefWindowProcA(hwnd, msg, wParam, lParam);
    LRESULT result = SafeWndProc(control, msg, wParam, lParam);
    // After the final message the handle is forgotten; hwnd_ is cleared only if it still names
    // this window, as the control may already have made a new one.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        ControlWindows().erase(hwnd);
        if (control->hwnd_ == hwnd) control->hwnd_ = nullptr;
    }
    return result;
}

LRESULT CALLBACK SubclassWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto found = ControlWindows().find(hwnd);
    // Without an entry the standard procedure is no longer known, so only default handling is
    // left.
    if (found == ControlWindows().end()) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // A copy: windows made while the message is handled may move the map's entries.
    const ControlWindow window = found->second;
    TWinControl* control = window.control;
    // A control whose hwnd_ no longer names this window, null after its destructor or pointing at
    // a newer window, does not get the message; the standard procedure does.
    LRESULT result = control && control->hwnd_ == hwnd
                         ? SafeWndProc(control, msg, wParam, lParam)
                         : CallStandardProc(window, hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        ControlWindows().erase(hwnd);
        if (control && control->hwnd_ == hwnd) control->hwnd_ = nullptr;
    }
    return result;
}

void UseCommonControls() {
    // The static makes the initialisation run once, on the first window of a class that user32
    // does not provide.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX),
                                 ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)registered;
}

// =============================================================================================
// TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
    SetClassName("TWinControl");
    // Registered so the focus bookkeeping can tell later whether a remembered pointer is still
    // alive.
    LiveControls().insert(this);
}

TWinControl::~TWinControl() {
    SetDestroying();
    if (parent_) {
        parent_->RemoveControl(this);
        parent_ = nullptr;
    }
    LiveControls().erase(this);
    // Forgets this control both as a top-level key and as any window's remembered child, so
    // WM_SETFOCUS never calls DoExit on it.
    auto& focused = FocusedChildren();
    focused.erase(this);
    for (auto& entry : focused)
        if (entry.second == this) entry.second = nullptr;
    // Children are detached, not destroyed, and become parentless.
    for (TControl* child : controls_) child->parent_ = nullptr;
    controls_.clear();
    captureControl_ = mouseControl_ = nullptr;
    if (hwnd_) {
        HWND hwnd = hwnd_;
        // The parts of this object that derived classes added are gone: no message may reach
        // them while the window goes.
        if (ownClass_) {
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            ControlWindows().erase(hwnd);
        } else {
            // The standard control's own procedure goes on receiving them until the end.
            ControlWindows()[hwnd].control = nullptr;
        }
        // hwnd_ is cleared before DestroyWindow, so the messages of destruction cannot find this
        // control through it.
        hwnd_ = nullptr;
        DestroyWindow(hwnd);
    }
    // Deletes the brush cached by BackgroundBrush.
    if (background_) DeleteObject(background_);
}

TWinControl* TWinControl::FromHandle(HWND window) {
    // Only windows made by a TWinControl are found, and a subclassed window whose control was
    // destroyed gives null.
    if (!window) return nullptr;
    auto found = ControlWindows().find(window);
    return found == ControlWindows().end() ? nullptr : found->second.control;
}

HWND TWinControl::Handle() {
    // A control being destroyed never gets a new window, so Handle() returns null then.
    if (!hwnd_ && !Destroying()) {
        if (parent_) parent_->Handle();  // makes this window too, with the parent's children
        if (!hwnd_) CreateWnd();
    }
    return hwnd_;
}

void TWinControl::CreateParams(TCreateParams& params) {
    // Derived classes override this and set windowClass to a standard class to be subclassed; left
    // empty, the window uses our own class.
    params.windowClass.clear();
    params.caption = text_;
    params.style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // Style comes from the stored fields, so a window made late matches the properties set before
    // it existed.
    if (visible_) params.style |= WS_VISIBLE;
    if (!Enabled()) params.style |= WS_DISABLED;
    if (tabStop_) params.style |= WS_TABSTOP;
    params.exStyle = 0;
    params.x = Left();
    params.y = Top();
    params.width = Width();
    params.height = Height();
    if (parent_) {
        params.style |= WS_CHILD;
        // Asking for the parent's handle may create this window through the parent's
        // CreateChildWindows, which CreateWnd checks right after.
        params.parent = parent_->Handle();
    } else {
        // A parentless control becomes a top-level popup window.
        params.style |= WS_POPUP;
        params.parent = nullptr;
    }
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    if (hwnd_) return;  // CreateParams made the parent, and the parent made this window
    ownClass_ = params.windowClass.empty();
    // Only child windows get an id; for a top-level window the same parameter would be a menu
    // handle.
    HMENU id = (params.style & WS_CHILD)
                   ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId()))
                   : nullptr;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND hwnd;
    if (ownClass_) {
        RegisterWindowClass();
        // this travels as the creation parameter that OwnWindowProc picks up in WM_NCCREATE.
        hwnd = CreateWindowExA(params.exStyle, kWindowClass, params.caption.c_str(), params.style,
                               params.x, params.y, params.width, params.height, params.parent, id,
                               instance, this);
    } else {
        if (!User32Class(params.windowClass)) UseCommonControls();
        hwnd = CreateWindowExA(params.exStyle, params.windowClass.c_str(), params.caption.c_str(),
                               params.style, params.x, params.y, params.width, params.height,
                               params.parent, id, instance, nullptr);
        // A standard class is subclassed after creation, so the messages of CreateWindowExA reach
        // the standard procedure alone; the previous procedure is kept for SubclassWindowProc and
        // DefaultHandler.
        if (hwnd) {
            hwnd_ = hwnd;
            ControlWindow& window = ControlWindows()[hwnd];
            window.control = this;
            window.unicode = IsWindowUnicode(hwnd) != FALSE;
            const auto ours = reinterpret_cast<LONG_PTR>(&SubclassWindowProc);
            // The W or A call is chosen to match the window, so the procedure returned is the one
            // for its character set.
            window.standardProc = reinterpret_cast<WNDPROC>(
                window.unicode ? SetWindowLongPtrW(hwnd, GWLP_WNDPROC, ours)
                               : SetWindowLongPtrA(hwnd, GWLP_WNDPROC, ours));
            // A standard control clicks on its own (BN_CLICKED and the like).
            SetControlStyle(ControlStyle() & ~(csCaptureMouse | csClickEvents));
        }
    }
    if (!hwnd)
        throw Exception("Error creating window " + Name() + " (system error " +
                        std::to_string(GetLastError()) + ")");
    // The font and the children are set up only once hwnd_ is set; CreateChildWindows also lays
    // them out.
    hwnd_ = hwnd;
    ApplyFont();
    CreateChildWindows();
}

void TWinControl::CreateChildWindows() {
    // Iterates over a copy, since making a window may change the list; children already windowed
    // or moved to another parent are skipped.
    for (TControl* child : std::vector<TControl*>(controls_))
        if (auto* win = dynamic_cast<TWinControl*>(child))
            if (!win->hwnd_ && win->parent_ == this) win->CreateWnd();
    AlignControls();
}

void TWinControl::DestroyWnd() {
    if (!hwnd_) return;
    // The window's text is saved first, so a later CreateWnd shows the same caption.
    text_ = Text();
    DestroyWindow(hwnd_);  // WM_NCDESTROY clears this handle and those of the children
    hwnd_ = nullptr;
}

void TWinControl::RecreateWnd() {
    // Only a control that has a window gets a new one; CreateParams is asked again, so changed
    // styles take effect.
    if (!hwnd_) return;
    DestroyWnd();
    CreateWnd();
}

LRESULT TWinControl::DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Before a window exists, or once its standard procedure is no longer known, unhandled
    // messages return 0.
    if (!hwnd_) return 0;
    if (ownClass_) return DefWindowProcA(hwnd_, msg, wParam, lParam);
    auto found = ControlWindows().find(hwnd_);
    if (found == ControlWindows().end()) return 0;
    return CallStandardProc(found->second, hwnd_, msg, wParam, lParam);
}

void TWinControl::ApplyFont() {
    if (hwnd_) SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
}

std::string TWinControl::Text() const {
    if (!hwnd_) return text_;
    // The buffer has one byte more for the terminator and is cut to the count GetWindowTextA
    // reports, which may be less than the length estimate.
    int length = GetWindowTextLengthA(hwnd_);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowTextA(hwnd_, &text[0], length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

void TWinControl::TextChanged() {
    // With a window the stored text is pushed to it; without one CreateParams uses text_ as the
    // caption later.
    if (hwnd_)
        SetWindowTextA(hwnd_, text_.c_str());
    else
        Invalidate();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    // Unlike TControl::SetBounds nothing is repainted by hand: SetWindowPos moves the window and
    // Windows repaints it.
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    // The fields are set before SetWindowPos, so the WM_WINDOWPOSCHANGED it sends sees matching
    // values and does not align twice over a stale size.
    UpdateBoundsFromWindow(left, top, width, height);
    if (hwnd_)
        SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    BoundsChanged();
    // This control's own children are laid out again for its new size, and an aligned control also
    // makes its parent lay out.
    AlignControls();
    if (Parent() && Align() != alNone) Parent()->AlignControls();
}

RECT TWinControl::ClientRect() const {
    RECT r{0, 0, Width(), Height()};
    // Without a window the client area is taken as the full bounds; with one it excludes the
    // borders.
    if (hwnd_) GetClientRect(hwnd_, &r);
    return r;
}

bool TWinControl::Showing() const {
    // IsWindowVisible also checks the ancestors; without a window the control never counts as
    // showing.
    if (hwnd_) return IsWindowVisible(hwnd_) != FALSE;
    return false;
}

void TWinControl::VisibleChanged() {
    // SW_SHOWNA shows the window without activating it, so showing a control does not take
    // activation from another window.
    if (hwnd_) ShowWindow(hwnd_, visible_ ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::EnabledChanged() {
    if (hwnd_) EnableWindow(hwnd_, Enabled());
}

void TWinControl::ParentChanged() {
    // Given a parent that already has a window, the window is made at once; otherwise it waits for
    // Handle().
    if (!hwnd_) {
        if (Parent() && Parent()->HandleAllocated()) CreateWnd();
        return;
    }
    // A window with WS_CHILD that loses its parent is destroyed, to be made again as a popup when
    // Handle() is next asked; a popup stays.
    if (Parent())
        ::SetParent(hwnd_, Parent()->Handle());
    else if (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_CHILD)
        DestroyWnd();
}

void TWinControl::Invalidate() {
    // A windowed control repaints its own window, with the background erased, instead of the
    // parent's area.
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void TWinControl::Update() {
    if (hwnd_) UpdateWindow(hwnd_);
}

void TWinControl::BringToFront() {
    // Both the child list and the window Z order change.
    TControl::BringToFront();
    if (hwnd_) SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::SendToBack() {
    TControl::SendToBack();
    if (hwnd_)
        SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::FontChanged() {
    ApplyFont();
    Invalidate();
    // Each child with ParentFont copies the new font, which reaches its own FontChanged, so the
    // change spreads down the tree.
    for (TControl* child : controls_) child->ParentFontChanged();
}

void TWinControl::ColorChanged() {
    Invalidate();
    // Children inheriting the color already read this control's color, so they are only repainted;
    // windowed children pass this on to their own children.
    for (TControl* child : controls_)
        if (child->ParentColor()) child->ColorChanged();
}

HBRUSH TWinControl::BackgroundBrush() {
    COLORREF rgb = ColorToColorRef(Color());
    // The brush is cached and remade only when the effective RGB value changes; it belongs to this
    // control and the destructor deletes it.
    if (background_ && rgb != backgroundRgb_) {
        DeleteObject(background_);
        background_ = nullptr;
    }
    if (!background_) {
        background_ = CreateSolidBrush(rgb);
        backgroundRgb_ = rgb;
    }
    return background_;
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        // A windowed child without a tab order gets the number of windowed children before it: the
        // third windowed child gets 2.
        if (win->tabOrder_ < 0) {
            int order = 0;
            for (TControl* c : controls_)
                if (c != control && dynamic_cast<TWinControl*>(c)) ++order;
            win->tabOrder_ = order;
        }
    }
}

void TWinControl::RemoveControl(TControl* control) {
    // Capture and hover references are dropped so no mouse message reaches a removed control; a
    // visible graphic child's area is repainted.
    if (captureControl_ == control) SetCaptureControl(nullptr);
    if (mouseControl_ == control) mouseControl_ = nullptr;
    if (control->Visible() && IsGraphic(control)) InvalidateArea(this, control->BoundsRect());
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void TWinControl::MoveControl(TControl* control, bool toFront) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end()) return;
    controls_.erase(it);
    if (toFront)
        controls_.push_back(control);
    else
        controls_.insert(controls_.begin(), control);
    // Graphic children repaint in their new stacking order; windowed ones are reordered by
    // TWinControl::BringToFront or SendToBack.
    if (IsGraphic(control)) control->Invalidate();
}

TControl* TWinControl::ControlAtPos(POINT point, bool allowDisabled) const {
    // Searched from the end because later children paint on top; only visible graphic children
    // count, disabled ones only with allowDisabled, since windowed children get their own
    // messages.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!IsGraphic(c) || !c->Visible() || (!c->Enabled() && !allowDisabled)) continue;
        RECT r = c->BoundsRect();
        if (PtInRect(&r, point)) return c;
    }
    return nullptr;
}

void TWinControl::SetCaptureControl(TControl* control) {
    // The recorded control gets every mouse message whatever the position, and the window capture
    // makes messages outside the window arrive too; WM_CAPTURECHANGED clears the record.
    captureControl_ = control;
    if (!hwnd_) return;
    if (control)
        SetCapture(hwnd_);
    else if (GetCapture() == hwnd_)
        ReleaseCapture();
}

void TWinControl::SetMouseCapture(bool capture) {
    // A windowed control captures its own window, leaving captureControl_ for graphic children.
    if (!hwnd_) return;
    if (capture)
        SetCapture(hwnd_);
    else if (GetCapture() == hwnd_)
        ReleaseCapture();
}

bool TWinControl::Focused() const {
    return hwnd_ && GetFocus() == hwnd_;
}

bool TWinControl::CanFocus() const {
    // Every ancestor must be visible and enabled as well.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

// Handle() makes the window when needed, so focusing works on a control whose window did not exist
// yet.
void TWinControl::SetFocus() {
    // The class library refuses to focus a hidden or disabled control with an error box; a
    // quiet refusal serves the programs better.
    if (!CanFocus()) return;
    ::SetFocus(Handle());
}

TWinControl* TWinControl::FocusedChild() const {
    auto it = FocusedChildren().find(const_cast<TWinControl*>(this));
    // Gives null when nothing was remembered, or when the remembered child has since been
    // destroyed.
    if (it == FocusedChildren().end() || !it->second || !LiveControls().count(it->second))
        return nullptr;
    return it->second;
}

void TWinControl::SetTabStop(bool on) {
    tabStop_ = on;
    if (!hwnd_) return;
    // Changes the style of the existing window in place, without remaking it.
    LONG_PTR style = GetWindowLongPtrA(hwnd_, GWL_STYLE);
    style = on ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    SetWindowLongPtrA(hwnd_, GWL_STYLE, style);
}

// Appends the tab order depth-first: children sorted by tabOrder_, stable so equal values keep
// list order; hidden or disabled children and their subtrees are skipped, and a child without
// tabStop_ is left out while its children are still listed.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
    std::vector<TWinControl*> children;
    for (TControl* c : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(c)) children.push_back(win);
    std::stable_sort(children.begin(), children.end(),
                     [](TWinControl* a, TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
    for (TWinControl* child : children) {
        if (!child->Visible() || !child->Enabled()) continue;
        if (child->tabStop_) list.push_back(child);
        child->GetTabOrderList(list);
    }
}

void TWinControl::AddDescribedChild(TComponent* child) {
    // A control nested in a description becomes a child of this one; other components are not
    // attached here.
    if (auto* control = dynamic_cast<TControl*>(child)) control->SetParent(this);
}

bool TWinControl::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "TabStop")) {
        SetTabStop(value.AsBool());
    } else if (SameText(name, "TabOrder")) {
        SetTabOrder(value.AsInt());
    } else if (SameText(name, "OnKeyPress")) {
        BindEvent(OnKeyPress, value);
    } else if (SameText(name, "OnKeyDown")) {
        BindEvent(OnKeyDown, value);
    } else if (SameText(name, "OnKeyUp")) {
        BindEvent(OnKeyUp, value);
    } else if (SameText(name, "OnEnter")) {
        BindEvent(OnEnter, value);
    } else if (SameText(name, "OnExit")) {
        BindEvent(OnExit, value);
    } else {
        return TControl::SetProperty(name, value);
    }
    return true;
}

void TWinControl::Loaded() {
    TControl::Loaded();
    AlignControls();
}

void TWinControl::AlignControls() {
    // The SetBounds of an aligned child calls back into AlignControls; the flag makes those nested
    // calls return at once.
    if (aligning_) return;
    bool any = false;
    for (TControl* c : controls_)
        if (c->Align() != alNone && c->Visible()) any = true;
    if (!any) return;
    aligning_ = true;
    // All alTop children are placed first, then alBottom, alLeft, alRight and alClient, each
    // taking its strip from what remains. With a 200x100 client, a top child of height 20 and a
    // left child of width 30 end at (0, 20, 200, 20) sized and (0, 20) with 30x80, leaving (30,
    // 20) with 170x80 for alClient.
    RECT r = ClientRect();
    auto place = [&](TAlign which) {
        for (TControl* c : controls_) {
            if (c->Align() != which || !c->Visible()) continue;
            // Children keep their own size along the stacking direction, the height for top and
            // bottom, the width for left and right; a strip that runs out is clamped to 0 by
            // SetBounds.
            int w = c->Width(), h = c->Height();
            switch (which) {
                case alTop:
                    c->SetBounds(r.left, r.top, r.right - r.left, h);
                    r.top += h;
                    break;
                case alBottom:
                    c->SetBounds(r.left, r.bottom - h, r.right - r.left, h);
                    r.bottom -= h;
                    break;
                case alLeft:
                    c->SetBounds(r.left, r.top, w, r.bottom - r.top);
                    r.left += w;
                    break;
                case alRight:
                    c->SetBounds(r.right - w, r.top, w, r.bottom - r.top);
                    r.right -= w;
                    break;
                case alClient:
                    // The rectangle does not shrink here, so every alClient child gets the same
                    // remaining area.
                    c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
                    break;
                default:
                    break;
            }
        }
    };
    place(alTop);
    place(alBottom);
    place(alLeft);
    place(alRight);
    place(alClient);
    aligning_ = false;
}

void TWinControl::KeyPress(char& key) {
    // key is passed by reference: a handler may replace it or set it to 0, which MapMessage
    // honours.
    Fire(OnKeyPress, this, key);
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    Fire(OnKeyDown, this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
    Fire(OnKeyUp, this, key, shift);
}

void TWinControl::DoEnter() {
    Fire(OnEnter, this);
}

void TWinControl::DoExit() {
    Fire(OnExit, this);
}

bool TWinControl::ParentNotification(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    // Answers color requests sent to the parent for this control with its font color, its color
    // and its cached brush; true tells MapMessage to return result, while WM_CTLCOLORSCROLLBAR
    // gets default handling.
    switch (msg) {
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, ColorToColorRef(Font().Color()));
            SetBkColor(dc, ColorToColorRef(Color()));
            result = reinterpret_cast<LRESULT>(BackgroundBrush());
            return true;
        }
        default:
            return false;
    }
}

bool TWinControl::ForwardToChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND from = nullptr;
    // The sender is found from lParam, the NMHDR, the draw item or, for WM_MEASUREITEM, by id
    // through GetDlgItem; menu items are not controls and are skipped.
    switch (msg) {
        case WM_COMMAND:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSCROLLBAR:
            from = reinterpret_cast<HWND>(lParam);
            break;
        case WM_NOTIFY:
            from = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
            break;
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (item->CtlType != ODT_MENU) from = item->hwndItem;
            break;
        }
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (item->CtlType != ODT_MENU) from = GetDlgItem(hwnd_, static_cast<int>(wParam));
            break;
        }
        default:
            return false;
    }
    // Messages with no sender, such as scrolling this window's own scroll bars, or naming this
    // window itself, get normal handling.
    if (!from || from == hwnd_) return false;
    TWinControl* child = FromHandle(from);
    if (!child || child->Destroying()) return false;
    return child->ParentNotification(msg, wParam, lParam, result);
}

bool TWinControl::RouteMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Coordinates are signed, so positions left of or above the window during capture stay
    // negative.
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    TControl* target = captureControl_ ? captureControl_ : ControlAtPos(p);
    if (target) {
        // The child gets its own coordinates: a press at (40, 30) on a child at (25, 10) arrives
        // as (15, 20).
        target->MouseMessage(msg, wParam, p.x - target->Left(), p.y - target->Top());
        return true;
    }
    // No graphic child took the message, so this control handles it and MapMessage goes on to
    // default handling.
    MouseMessage(msg, wParam, p.x, p.y);
    return false;
}

void TWinControl::PaintControls(HDC dc, const RECT& area) {
    // Paints over a copy of the list, since a Paint handler may change the children; only visible
    // graphic children meeting the area are drawn.
    for (TControl* c : std::vector<TControl*>(controls_)) {
        auto* graphic = dynamic_cast<TGraphicControl*>(c);
        if (!graphic || !graphic->Visible()) continue;
        RECT bounds = graphic->BoundsRect(), common;
        if (!IntersectRect(&common, &bounds, &area)) continue;
        int saved = SaveDC(dc);
        // Clipped to the child's bounds with the origin moved to its top-left, so its Paint draws
        // from (0, 0); RestoreDC undoes both.
        IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
        POINT origin;
        OffsetViewportOrgEx(dc, bounds.left, bounds.top, &origin);
        graphic->PaintTo(dc);
        RestoreDC(dc, saved);
    }
}

bool TWinControl::PaintBeneath(HDC dc, const RECT& area) {
    // Only an own-class window with a handle can paint its background and graphic children into
    // another context, clipped to area; otherwise false.
    if (!hwnd_ || !ownClass_) return false;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    PaintWindow(dc, area);
    RestoreDC(dc, saved);
    return true;
}

void TWinControl::PaintWindow(HDC dc, const RECT& area) {
    // A csOpaque control covers its whole area itself, so the background fill is skipped.
    if (!(ControlStyle() & csOpaque)) ::FillRect(dc, &area, BackgroundBrush());
    PaintControls(dc, area);
}

void TWinControl::PaintMessage() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT area = ps.rcPaint;
    int w = area.right - area.left, h = area.bottom - area.top;
    // An empty update area still goes through BeginPaint and EndPaint, so the window is validated.
    if (dc && w > 0 && h > 0) {
        // Painted off screen and copied in one go, so that nothing flickers.
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
        if (memory && bitmap) {
            HGDIOBJ old = SelectObject(memory, bitmap);
            // The bitmap covers only the update area, so the viewport is shifted by its top-left:
            // for (50, 40)-(150, 90) the bitmap is 100x50 and client point (50, 40) lands on its
            // corner.
            SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
            PaintWindow(memory, area);
            SetViewportOrgEx(memory, 0, 0, nullptr);
            BitBlt(dc, area.left, area.top, w, h, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
        } else {
            // When the memory context or bitmap cannot be made, painting goes straight to the
            // screen.
            PaintWindow(dc, area);
        }
        if (bitmap) DeleteObject(bitmap);
        if (memory) DeleteDC(memory);
    }
    EndPaint(hwnd_, &ps);
}

// ---------------------------------------------------------------------------------------------
// The one place where Windows messages become the class library's events.
//
//   WM_LBUTTONDOWN/UP/DBLCLK, WM_RBUTTON*, WM_MBUTTON*, WM_MOUSEMOVE
//       -> the topmost graphic child under the pointer (or the one holding the mouse), with
//          coordinates relative to it; otherwise this control: OnMouseDown/Move/Up, and for
//          controls of our own window class OnClick (press and release inside) and OnDblClick
//   WM_CHAR                 -> OnKeyPress before the control sees the key (0 discards it)
//   WM_KEYDOWN/WM_SYSKEYDOWN -> OnKeyDown before the default handling (0 discards it)
//   WM_KEYUP/WM_SYSKEYUP    -> OnKeyUp after the default handling
//   WM_SETFOCUS             -> OnExit of the control that had the focus in this window, then
//                              OnEnter of this one
//   WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM, WM_MEASUREITEM, WM_H/VSCROLL
//                           -> ParentNotification of the child control that sent them
//   WM_PAINT, WM_PRINTCLIENT -> background, PaintWindow, graphic children (own class); after the
//                              standard control's own painting for subclassed ones
//   WM_WINDOWPOSCHANGED     -> Left/Top/Width/Height follow moves made by Windows or the user
//   WM_CONTEXTMENU, WM_SETCURSOR -> the PopupMenu and Cursor properties
// ---------------------------------------------------------------------------------------------
LRESULT TWinControl::MapMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (msg) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            // If no graphic child took the message and a handler did not remove the window,
            // default handling follows.
            if (RouteMouse(msg, wParam, lParam)) return 0;
            if (!hwnd_) return 0;
            break;
        case WM_CAPTURECHANGED:
            // The capture was lost or released, so no graphic child holds the mouse any more.
            captureControl_ = nullptr;
            break;
        case WM_CHAR: {
            // The handler's key goes back through unsigned char, so characters above 127 are not
            // sign-extended into wParam.
            char key = static_cast<char>(wParam);
            KeyPress(key);
            // A handler that set the key to 0, or that destroyed the window, ends the message
            // here.
            if (key == 0 || !hwnd_) return 0;
            wParam = static_cast<unsigned char>(key);
            break;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            WORD key = static_cast<WORD>(wParam);
            KeyDown(key, KeyboardShiftState());
            if (key == 0 || !hwnd_) return 0;
            wParam = key;
            break;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            // OnKeyUp fires after the default handling; any key it leaves is not used.
            result = DefaultHandler(msg, wParam, lParam);
            WORD key = static_cast<WORD>(wParam);
            KeyUp(key, KeyboardShiftState());
            return result;
        }
        case WM_SETFOCUS: {
            // The top-level control's remembered child changes, firing OnExit of the previous
            // child before OnEnter of this one; focus on the top-level control itself, or
            // returning to the same child after switching windows, fires nothing.
            result = DefaultHandler(msg, wParam, lParam);
            TWinControl* top = TopLevelControl();
            if (top && top != this && !top->Destroying()) {
                TWinControl*& last = FocusedChildren()[top];
                TWinControl* previous = last;
                if (previous != this) {
                    last = this;
                    // The map holds raw pointers, so the previous child is checked against
                    // LiveControls before DoExit.
                    if (previous && LiveControls().count(previous) && !previous->Destroying())
                        previous->DoExit();
                    if (!Destroying()) DoEnter();
                }
            }
            return result;
        }
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_HSCROLL:
        case WM_VSCROLL:
            if (ForwardToChild(msg, wParam, lParam, result)) return result;
            break;
        case WM_ERASEBKGND:
            if (ownClass_) return 1;  // WM_PAINT fills the background off screen
            break;
        case WM_PAINT:
            if (ownClass_) {
                PaintMessage();
                return 0;
            }
            // A subclassed control paints itself first, then visible graphic children are drawn
            // over it through a fresh context for the whole client area.
            result = DefaultHandler(msg, wParam, lParam);
            if (hwnd_ && std::any_of(controls_.begin(), controls_.end(),
                                     [](TControl* c) { return IsGraphic(c) && c->Visible(); })) {
                HDC dc = GetDC(hwnd_);
                RECT client;
                GetClientRect(hwnd_, &client);
                PaintControls(dc, client);
                ReleaseDC(hwnd_, dc);
            }
            return result;
        case WM_PRINTCLIENT:
            if (ownClass_) {
                RECT client;
                GetClientRect(hwnd_, &client);
                // Paints the whole client area, graphic children included, into the context passed
                // in wParam.
                PaintWindow(reinterpret_cast<HDC>(wParam), client);
                return 0;
            }
            break;
        case WM_WINDOWPOSCHANGED: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            // Only a move or a resize updates the fields; Z order or show changes do not.
            if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
                RECT r;
                GetWindowRect(hwnd_, &r);
                HWND parentWindow =
                    (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd_) : nullptr;
                if (parentWindow)
                    MapWindowPoints(nullptr, parentWindow, reinterpret_cast<POINT*>(&r), 2);
                bool resized = r.right - r.left != Width() || r.bottom - r.top != Height();
                UpdateBoundsFromWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
                // Children are laid out again only when the size changed, not on a move.
                if (resized) AlignControls();
            }
            break;
        }
        case WM_CONTEXTMENU: {
            TComponent* menu = PopupMenu();
            if (menu && PopupHandler()) {
                POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                // (-1, -1) means the menu was asked for from the keyboard, so it opens at the
                // control's top-left.
                if (p.x == -1 && p.y == -1) p = ClientToScreen(POINT{0, 0});
                PopupHandler()(menu, p.x, p.y);
                return 0;
            }
            break;
        }
        case WM_SETCURSOR:
            // Only the pointer over this window's client area is handled; borders and child
            // windows get default handling.
            if (reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT) {
                POINT p;
                GetCursorPos(&p);
                ::ScreenToClient(hwnd_, &p);
                TControl* under = captureControl_ ? captureControl_ : ControlAtPos(p);
                TCursor cursor = under ? under->Cursor() : Cursor();
                // A graphic child with crDefault uses this control's cursor.
                if (cursor == crDefault && under) cursor = Cursor();
                if (LPCSTR id = CursorResource(cursor)) {
                    ::SetCursor(LoadCursorA(nullptr, id));
                    return TRUE;
                }
                // crNone hides the pointer; any other cursor with no resource, crDefault included,
                // falls to default handling and the class cursor.
                if (cursor == crNone) {
                    ::SetCursor(nullptr);
                    return TRUE;
                }
            }
            break;
        default:
            break;
    }
    return DefaultHandler(msg, wParam, lParam);
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // WndProc is the override point for derived classes; MapMessage holds the shared mapping.
    return MapMessage(msg, wParam, lParam);
}

// =============================================================================================
// TGraphicControl

namespace {
// Declared ahead because ControlCanvas registers itself here and the set's type needs that class.
std::unordered_set<TGraphicControl::ControlCanvas*>& CanvasesHoldingDC();
}

// Canvas of a graphic control: during PaintTo it borrows the context it is given, and outside
// painting CreateHandle makes one of its own that FreeHandle gives back.
class TGraphicControl::ControlCanvas : public TCanvas {
public:
    explicit ControlCanvas(TGraphicControl* control) : control_(control) {}
    ~ControlCanvas() override { FreeHandle(); }

    void FreeHandle() {
        // Only a context the canvas got itself is given back, with ReleaseDC for the parent
        // window's and DeleteDC for a memory one; a borrowed context is left to its owner.
        if (!own_) return;
        SetHandle(nullptr);
        if (window_)
            ReleaseDC(window_, own_);
        else
            DeleteDC(own_);
        own_ = nullptr;
        window_ = nullptr;
        CanvasesHoldingDC().erase(this);
    }

    void BeginPaint(HDC dc) {
        // A self-made context is given back before a borrowed one is taken, so the canvas never
        // holds two.
        FreeHandle();
        SetHandle(dc);
    }
    // Drops the borrowed context without freeing it.
    void EndPaint() { SetHandle(nullptr); }

protected:
    void CreateHandle() override {
        // The parent window's context is shifted to the control's origin and clipped to its size,
        // so drawing outside WM_PAINT lands where the control sits.
        TWinControl* parent = control_->Parent();
        HDC dc = nullptr;
        if (parent && parent->HandleAllocated()) {
            window_ = parent->Handle();
            dc = GetDC(window_);
            if (dc) {
                SetViewportOrgEx(dc, control_->Left(), control_->Top(), nullptr);
                IntersectClipRect(dc, 0, 0, control_->Width(), control_->Height());
            } else {
                window_ = nullptr;
            }
        }
        if (!dc) {
            // Nowhere to paint yet: draw into nothing, but measuring text still works.
            dc = CreateCompatibleDC(nullptr);
            if (!dc) return;
            // An empty clip rectangle makes all drawing have no effect.
            IntersectClipRect(dc, 0, 0, 0, 0);
        }
        own_ = dc;
        SetHandle(dc);
        // Registered so FreeDeviceContexts can give back every context held outside painting.
        CanvasesHoldingDC().insert(this);
    }

private:
    TGraphicControl* control_;
    HWND window_ = nullptr;
    HDC own_ = nullptr;  // a context this canvas got itself and gives back
};

namespace {
std::unordered_set<TGraphicControl::ControlCanvas*>& CanvasesHoldingDC() {
    static std::unordered_set<TGraphicControl::ControlCanvas*> canvases;
    return canvases;
}
}  // namespace

void FreeDeviceContexts() {
    // Copies the set first, because FreeHandle erases from it during the loop.
    std::vector<TGraphicControl::ControlCanvas*> holding(CanvasesHoldingDC().begin(),
                                                         CanvasesHoldingDC().end());
    for (auto* canvas : holding) canvas->FreeHandle();
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), canvas_(std::make_unique<ControlCanvas>(this)) {
    SetClassName("TGraphicControl");
}

TGraphicControl::~TGraphicControl() {
    // Freed here, so a context the canvas may hold is given back before TControl's destructor
    // detaches the control from its parent.
    canvas_.reset();
}

TCanvas& TGraphicControl::Canvas() {
    return *canvas_;
}

void TGraphicControl::PaintTo(HDC dc) {
    // Borrows the context PaintControls has already offset and clipped, and copies the control's
    // font to the canvas; exceptions from Paint are reported, not passed on, and every path drops
    // the borrowed context.
    canvas_->BeginPaint(dc);
    canvas_->Font().Assign(Font());
    try {
        Paint();
    } catch (const std::exception& error) {
        canvas_->EndPaint();
        ReportException(error);
        return;
    } catch (...) {
        canvas_->EndPaint();
        ReportException(Exception("Unknown exception"));
        return;
    }
    canvas_->EndPaint();
}

// =============================================================================================
// TCustomControl

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {
    SetClassName("TCustomControl");
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC dc, const RECT& area) {
    // The canvas borrows the paint context with the control's font and color, and graphic children
    // are drawn after Paint, on top; an exception drops the context and goes on to the caller.
    if (!(ControlStyle() & csOpaque)) ::FillRect(dc, &area, BackgroundBrush());
    canvas_.SetHandle(dc);
    canvas_.Font().Assign(Font());
    canvas_.Brush().SetColor(Color());
    try {
        Paint();
    } catch (...) {
        canvas_.SetHandle(nullptr);
        throw;
    }
    canvas_.SetHandle(nullptr);
    PaintControls(dc, area);
}

}  // namespace gui
