/*
 * Implements the standard controls: a label painted on its parent's surface, edit boxes and memos
 * on the system EDIT class, push buttons, and check boxes and radio buttons on the system BUTTON
 * class. Each control keeps its settings in fields. CreateParams folds them into window styles
 * when the window is made. Later changes either go to a live window by message, guarded by
 * HandleAllocated(), or rebuild it with RecreateWnd. Form descriptions reach the controls through
 * SetProperty, each class handling its own names and passing the rest to its base. Notifications
 * sent to the parent come back through ParentNotification, which turns them into Change, Click or
 * Toggle.
 */
#include "StdCtrls.h"

#include <algorithm>

namespace gui {

namespace detail {

// Does nothing without a window, or when the resulting style equals the current one, so a setting
// can be applied again without a redraw. Removal happens before addition, so a bit in both add and
// remove ends up set.
void ChangeStyle(HWND window, LONG_PTR add, LONG_PTR remove) {
    if (!window) return;
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    LONG_PTR changed = (style & ~remove) | add;
    if (changed == style) return;
    SetWindowLongPtrA(window, GWL_STYLE, changed);
    // Frame-affecting bits take effect only after the frame is recalculated.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    InvalidateRect(window, nullptr, TRUE);
}

TAlignment AlignmentFromValue(const PropertyValue& value) {
    // AsEnum is given the names in TAlignment's order, so its index casts straight to the enum:
    // "taCenter" gives 2, which is taCenter.
    return static_cast<TAlignment>(value.AsEnum({"taLeftJustify", "taRightJustify", "taCenter"}));
}

}  // namespace detail

namespace {

// A numeric value becomes that code cut to a char; text gives its first character; empty text
// gives '\0', which TEdit treats as no password character.
char CharFromValue(const PropertyValue& value) {
    if (value.kind == PropertyValue::Kind::Integer) return static_cast<char>(value.AsInt());
    const std::string& text = value.AsString();
    return text.empty() ? '\0' : text[0];
}

TBorderStyle BorderFromValue(const PropertyValue& value) {
    // Only "bsNone" (index 0) gives bsNone; any other listed name gives bsSingle.
    return value.AsEnum({"bsNone", "bsSingle"}) == 0 ? bsNone : bsSingle;
}

}  // namespace

// =============================================================================================
// TLabel

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetClassName("TLabel");
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
}

// Tabs are always expanded, and lines break only with WordWrap; DT_NOPREFIX makes '&' print as
// itself. Exactly one horizontal flag is added, and any alignment other than right or centre falls
// back to DT_LEFT.
UINT TLabel::TextFlags() const {
    UINT flags = DT_EXPANDTABS;
    if (wordWrap_) flags |= DT_WORDBREAK;
    if (!showAccelChar_) flags |= DT_NOPREFIX;
    switch (alignment_) {
        case taRightJustify:
            flags |= DT_RIGHT;
            break;
        case taCenter:
            flags |= DT_CENTER;
            break;
        default:
            flags |= DT_LEFT;
            break;
    }
    return flags;
}

void TLabel::AdjustBounds() {
    // Skipped while loading, because properties arrive one at a time; Loaded measures once when
    // all are set.
    if (!autoSize_ || Loading()) return;
    std::string text = Caption();
    // An empty caption (or a lone accelerator mark) still gets the height of one line.
    if (text.empty() || (showAccelChar_ && text == "&")) text += ' ';
    // One memory context, kept, measures every label: each screen context asked for and given
    // back is a round to the system, and a form has dozens of labels.
    static const HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, Font().Handle());
    // With wrapping, the rectangle keeps the label's width, so DT_CALCRECT breaks lines there and
    // returns only the height. Without it the width starts at 0 and DrawText widens it to the
    // single-line text width.
    RECT r{0, 0, wordWrap_ ? Width() : 0, 0};
    // The horizontal alignment flags are dropped for measuring, so the rectangle stays at left 0
    // and r.right is the text width.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
              (TextFlags() & ~static_cast<UINT>(DT_RIGHT | DT_CENTER)) | DT_CALCRECT);
    SelectObject(dc, old);
    // A wrapping label keeps its width: narrowing it to the lines of one caption would make
    // every later caption wrap narrower still.
    int width = wordWrap_ ? Width() : r.right;
    int left = Left();
    // A right-aligned label keeps its right edge: at left 100 and width 80, a text measuring 60
    // moves the label to left 120.
    if (alignment_ == taRightJustify) left += Width() - width;
    // The rectangle began at top 0, so r.bottom is the text height.
    SetBounds(left, Top(), width, r.bottom);
}

void TLabel::Paint() {
    TCanvas& canvas = Canvas();
    RECT area = ClientRect();
    // An opaque label fills its client area with its own colour; a transparent one leaves what the
    // parent painted.
    if (!transparent_) {
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(Color());
        canvas.FillRect(area);
    }
    // The clear brush keeps the text cells from painting a background over the fill or the parent.
    canvas.Brush().SetStyle(bsClear);
    std::string text = Caption();
    UINT flags = TextFlags();
    // For centred or bottom layout the text is measured and the top pushed down by half or all of
    // the free height. In a 17-pixel area with 13-pixel text, free is 4, so the top moves 2 for
    // tlCenter and 4 for tlBottom.
    if (layout_ != tlTop) {
        RECT measure = area;
        canvas.DrawText(text, measure, flags | DT_CALCRECT);
        int free = (area.bottom - area.top) - (measure.bottom - measure.top);
        area.top += layout_ == tlCenter ? free / 2 : free;
    }
    DrawCaption(canvas, text, area, flags);
}

void TLabel::DrawCaption(TCanvas& canvas, const std::string& text, RECT area, UINT flags) {
    if (!Enabled()) {
        // The engraved look of disabled text: a light copy one pixel down and right.
        RECT shifted = area;
        OffsetRect(&shifted, 1, 1);
        canvas.Font().SetColor(clBtnHighlight);
        canvas.DrawText(text, shifted, flags);
        // The main text then goes on in shadow colour over the highlight copy, which shows only
        // along the lower right.
        canvas.Font().SetColor(clBtnShadow);
    }
    canvas.DrawText(text, area, flags);
}

void TLabel::TextChanged() {
    // A new caption or font changes the measured text, so an AutoSize label is fitted again;
    // FontChanged below does the same.
    AdjustBounds();
    TGraphicControl::TextChanged();
}

void TLabel::FontChanged() {
    AdjustBounds();
    TGraphicControl::FontChanged();
}

void TLabel::SetAlignment(TAlignment alignment) {
    // The setters return early on an unchanged value, so a repeated property causes no repaint.
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout layout) {
    if (layout == layout_) return;
    layout_ = layout;
    Invalidate();
}

void TLabel::SetWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    // Wrapping changes both the line breaks and the measured size, so the bounds are recomputed
    // before the repaint.
    AdjustBounds();
    Invalidate();
}

void TLabel::SetTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    Invalidate();
}

void TLabel::SetAutoSize(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    // Turning AutoSize on fits the label at once; turning it off keeps the current bounds, since
    // AdjustBounds then returns early.
    AdjustBounds();
}

void TLabel::SetShowAccelChar(bool on) {
    if (on == showAccelChar_) return;
    showAccelChar_ = on;
    AdjustBounds();
    Invalidate();
}

bool TLabel::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "Alignment")) {
        SetAlignment(detail::AlignmentFromValue(value));
    } else if (SameText(name, "Layout")) {
        SetLayout(static_cast<TTextLayout>(value.AsEnum({"tlTop", "tlCenter", "tlBottom"})));
    } else if (SameText(name, "WordWrap")) {
        SetWordWrap(value.AsBool());
    } else if (SameText(name, "Transparent")) {
        SetTransparent(value.AsBool());
    } else if (SameText(name, "AutoSize")) {
        SetAutoSize(value.AsBool());
    } else if (SameText(name, "ShowAccelChar")) {
        SetShowAccelChar(value.AsBool());
    } else if (SameText(name, "FocusControl")) {
        // The value is read as an identifier and discarded.
        value.AsIdent();  // accelerators of labels are not used
    } else {
        // Unknown names go to the base class, whose result tells whether any class knew the name.
        return TGraphicControl::SetProperty(name, value);
    }
    return true;
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    // Runs after the base finishes loading, so the one measurement sees every loaded property.
    AdjustBounds();
}

// =============================================================================================
// TCustomEdit

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetClassName("TCustomEdit");
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
}

// ReadOnly becomes ES_READONLY, and a single border the sunken client edge. Because the frame is
// fixed here, SetBorderStyle has to rebuild the window.
void TCustomEdit::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.windowClass = "EDIT";
    if (readOnly_) params.style |= ES_READONLY;
    if (borderStyle_ == bsSingle) params.exStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWnd() {
    TWinControl::CreateWnd();
    // changeText_ starts at the window's current text, so an EN_CHANGE that leaves the text as it
    // was fires no OnChange.
    changeText_ = Text();
    // The limit and selection kept while there was no window are handed to the new one.
    SendMessageA(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
    SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(selStart_),
                 static_cast<LPARAM>(selStart_ + selLength_));
}

void TCustomEdit::SetMaxLength(int length) {
    // Negative lengths clamp to 0, the no-limit value.
    if (length < 0) length = 0;
    maxLength_ = length;
    if (HandleAllocated()) SendMessageA(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

void TCustomEdit::SetReadOnly(bool on) {
    readOnly_ = on;
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETREADONLY, on ? TRUE : FALSE, 0);
}

void TCustomEdit::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    RecreateWnd();
}

int TCustomEdit::SelStart() {
    // With a window, the selection is read from it, since the user may have moved it; the fields
    // hold it only while there is no window.
    if (!HandleAllocated()) return selStart_;
    DWORD start = 0, end = 0;
    SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}

int TCustomEdit::SelLength() {
    if (!HandleAllocated()) return selLength_;
    DWORD start = 0, end = 0;
    SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

void TCustomEdit::SetSelStart(int start) {
    // Setting the start collapses the selection to a caret there; negative starts clamp to 0.
    selStart_ = std::max(0, start);
    selLength_ = 0;
    if (HandleAllocated())
        SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(selStart_),
                     static_cast<LPARAM>(selStart_));
}

void TCustomEdit::SetSelLength(int length) {
    // The start comes from the window when there is one, so the length extends from the user's
    // caret: a caret at 4 with length 3 selects 4 to 7. Negative lengths clamp to 0.
    int start = SelStart();
    selStart_ = start;
    selLength_ = std::max(0, length);
    if (HandleAllocated())
        SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(start),
                     static_cast<LPARAM>(start + selLength_));
}

void TCustomEdit::SelectAll() {
    // Start 0 and end -1 select the whole text. Without a window nothing is recorded, so no
    // selection is applied when one is made.
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETSEL, 0, -1);
}

void TCustomEdit::Change() {
    // No events fire while loading or destroying, and none when the text matches the one at the
    // last event.
    if (Destroying() || Loading()) return;
    std::string now = Text();
    if (now == changeText_) return;
    changeText_ = now;
    Fire(OnChange, this);
}

bool TCustomEdit::ParentNotification(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The edit's EN_CHANGE reaches the parent as WM_COMMAND and is routed here; returning true
    // marks it handled.
    if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        Change();
        result = 0;
        return true;
    }
    if (msg == WM_CTLCOLORSTATIC && !Enabled()) return false;  // the system's greyed look
    return TWinControl::ParentNotification(msg, wParam, lParam, result);
}

bool TCustomEdit::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "MaxLength")) {
        SetMaxLength(value.AsInt());
    } else if (SameText(name, "ReadOnly")) {
        SetReadOnly(value.AsBool());
    } else if (SameText(name, "BorderStyle")) {
        SetBorderStyle(BorderFromValue(value));
    } else if (SameText(name, "OnChange")) {
        BindEvent(OnChange, value);
    } else if (SameText(name, "AutoSelect") || SameText(name, "AutoSize") ||
               SameText(name, "HideSelection")) {
        value.AsBool();  // behaviours of the system's edit control as it stands
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

// =============================================================================================
// TEdit

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {
    SetClassName("TEdit");
}

void TEdit::CreateParams(TCreateParams& params) {
    TCustomEdit::CreateParams(params);
    // ES_AUTOHSCROLL lets the single line scroll past the control's width. ES_PASSWORD is set at
    // creation whenever a password character exists.
    params.style |= ES_AUTOHSCROLL;
    if (passwordChar_) params.style |= ES_PASSWORD;
}

void TEdit::CreateWnd() {
    TCustomEdit::CreateWnd();
    // The character itself is sent after creation. The unsigned char cast keeps codes above 127
    // from turning into a negative WPARAM.
    if (passwordChar_)
        SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(passwordChar_), 0);
}

void TEdit::SetPasswordChar(char c) {
    if (c == passwordChar_) return;
    passwordChar_ = c;
    // Without a window only the field changes, and CreateParams and CreateWnd apply it later; a
    // live window gets the character and repaints.
    if (HandleAllocated()) {
        SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(c), 0);
        Invalidate();
    }
}

bool TEdit::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "PasswordChar")) {
        SetPasswordChar(CharFromValue(value));
        return true;
    }
    return TCustomEdit::SetProperty(name, value);
}

TMaskEdit::TMaskEdit(TComponent* owner) : TEdit(owner) {
    SetClassName("TMaskEdit");
}

bool TMaskEdit::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "EditMask")) {
        // The mask is only stored; input is not checked against it.
        editMask_ = value.AsString();
        return true;
    }
    return TEdit::SetProperty(name, value);
}

// =============================================================================================
// TMemo

// Keeps Lines a view of the memo's one text: the list reads the text before every use, and each
// change of the list is written back as a whole text.
class TMemo::LinesLink : public TStringsLink {
public:
    explicit LinesLink(TMemo* memo) : memo_(memo) {}

    void Refresh(std::vector<std::string>& items) override { items = SplitLines(memo_->Text()); }
    void Inserted(int index, const std::string& text) override {
        std::vector<std::string> lines = SplitLines(memo_->Text());
        // An index past the end appends: inserting at 5 into 3 lines places the text as the fourth
        // line.
        lines.insert(lines.begin() + std::min<size_t>(static_cast<size_t>(index), lines.size()),
                     text);
        memo_->SetText(JoinLines(lines));
    }
    void Deleted(int index) override {
        std::vector<std::string> lines = SplitLines(memo_->Text());
        // An index beyond the last line leaves the lines as they are, but the text is still set
        // from them.
        if (static_cast<size_t>(index) < lines.size()) lines.erase(lines.begin() + index);
        memo_->SetText(JoinLines(lines));
    }
    void Replaced(int index, const std::string& text) override {
        std::vector<std::string> lines = SplitLines(memo_->Text());
        if (static_cast<size_t>(index) < lines.size()) lines[static_cast<size_t>(index)] = text;
        memo_->SetText(JoinLines(lines));
    }
    // Replaces the whole text with the joined list.
    void Reset(const std::vector<std::string>& items) override { memo_->SetText(JoinLines(items)); }

private:
    TMemo* memo_;
};

// The link is made in the initializer list and given to lines_ in the body, so changes to Lines
// reach this memo from construction on.
TMemo::TMemo(TComponent* owner) : TCustomEdit(owner), link_(std::make_unique<LinesLink>(this)) {
    SetClassName("TMemo");
    lines_.SetLink(link_.get());
    SetBounds(0, 0, 185, 89);
}

TMemo::~TMemo() {
    // Members are destroyed in reverse order, link_ before lines_, so the link is detached first
    // and lines_ never refers to a freed link.
    lines_.SetLink(nullptr);
}

void TMemo::CreateParams(TCreateParams& params) {
    TCustomEdit::CreateParams(params);
    // A memo is multi-line and scrolls down as lines are added. Without WordWrap, ES_AUTOHSCROLL
    // keeps long lines whole and scrolls sideways; ssBoth sets both scroll bars.
    params.style |= ES_MULTILINE | ES_AUTOVSCROLL;
    if (wantReturns_) params.style |= ES_WANTRETURN;
    if (!wordWrap_) params.style |= ES_AUTOHSCROLL;
    if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) params.style |= WS_VSCROLL;
    if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) params.style |= WS_HSCROLL;
}

void TMemo::SetScrollBars(TScrollStyle style) {
    if (style == scrollBars_) return;
    scrollBars_ = style;
    // Scroll bar styles are fixed when the window is made, so it is rebuilt.
    RecreateWnd();
}

void TMemo::SetWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    RecreateWnd();  // the edit control fixes its wrapping when it is made
}

LRESULT TMemo::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETDLGCODE) {
        // The edit's own dialog code is adjusted. Without WantTabs the dialog manager keeps Tab
        // for moving focus; with WantReturns the memo asks for all keys, so Enter reaches it
        // rather than a default button.
        LRESULT code = TCustomEdit::WndProc(msg, wParam, lParam);
        if (!wantTabs_) code &= ~static_cast<LRESULT>(DLGC_WANTTAB);
        if (wantReturns_) code |= DLGC_WANTALLKEYS;
        return code;
    }
    // The tab character is dropped when tabs are not wanted, so none is typed in.
    if (msg == WM_CHAR && wParam == '\t' && !wantTabs_) return 0;
    return TCustomEdit::WndProc(msg, wParam, lParam);
}

bool TMemo::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "Lines.Strings")) {
        // The nested value goes to the list, which writes it through the link into the memo's
        // text.
        lines_.SetProperty("Strings", value);
    } else if (SameText(name, "ScrollBars")) {
        SetScrollBars(static_cast<TScrollStyle>(
            value.AsEnum({"ssNone", "ssHorizontal", "ssVertical", "ssBoth"})));
    } else if (SameText(name, "WordWrap")) {
        SetWordWrap(value.AsBool());
    } else if (SameText(name, "WantTabs")) {
        SetWantTabs(value.AsBool());
    } else if (SameText(name, "WantReturns")) {
        // Stored directly: WM_GETDLGCODE reads it at once, while ES_WANTRETURN follows only when a
        // window is next made.
        wantReturns_ = value.AsBool();
    } else {
        return TCustomEdit::SetProperty(name, value);
    }
    return true;
}

// =============================================================================================
// TButton

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetClassName("TButton");
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

void TButton::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.windowClass = "BUTTON";
    // The default style is set at creation; SetDefault changes it on a live window.
    params.style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool on) {
    if (on == default_) return;
    default_ = on;
    if (!HandleAllocated()) return;
    // A button that draws itself keeps its type; it shows the default mark in its drawing.
    LONG_PTR type = GetWindowLongPtrA(Handle(), GWL_STYLE) & BS_TYPEMASK;
    // BM_SETSTYLE with TRUE redraws the button at once.
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
        SendMessageA(Handle(), BM_SETSTYLE, on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    else
        Invalidate();
}

void TButton::Press() {
    // A disabled or destroying button ignores the call; clicks on the window reach Click through
    // ParentNotification instead.
    if (Enabled() && !Destroying()) Click();
}

bool TButton::ParentNotification(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        Click();
        result = 0;
        return true;
    }
    return TWinControl::ParentNotification(msg, wParam, lParam, result);
}

bool TButton::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "Default")) {
        SetDefault(value.AsBool());
    } else if (SameText(name, "Cancel")) {
        SetCancel(value.AsBool());
    } else if (SameText(name, "ModalResult")) {
        // A number is taken as it is. The names are listed in order, so "mrOk" gives 1.
        if (value.kind == PropertyValue::Kind::Integer)
            SetModalResult(value.AsInt());
        else
            SetModalResult(value.AsEnum({"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry",
                                         "mrIgnore", "mrYes", "mrNo", "mrAll"}));
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

// =============================================================================================
// TButtonControl, TCheckBox, TRadioButton

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
    SetClassName("TButtonControl");
    SetTabStop(true);
    SetParentColor(true);
    SetBounds(0, 0, 97, 17);
}

TButtonControl::~TButtonControl() {
    FreeParentBackground();
}

void TButtonControl::FreeParentBackground() {
    // Both GDI objects are deleted and the fields cleared, so a later call or the destructor does
    // not delete them again.
    if (parentBackground_) DeleteObject(parentBackground_);
    if (parentPicture_) DeleteObject(parentPicture_);
    parentBackground_ = nullptr;
    parentPicture_ = nullptr;
}

// Renders what the parent paints under the control's bounds into a bitmap of the control's size
// and wraps it in a pattern brush. Returns nullptr without a parent, a window or an area, or when
// the parent paints nothing beneath.
HBRUSH TButtonControl::ParentBackground() {
    TWinControl* parent = Parent();
    if (!parent || !HandleAllocated() || Width() <= 0 || Height() <= 0) return nullptr;
    const RECT bounds = BoundsRect();
    HDC screen = GetDC(Handle());
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, Width(), Height());
    // The window's DC is only needed to make compatible objects, so it is released at once.
    ReleaseDC(Handle(), screen);
    bool painted = false;
    if (memory && picture) {
        HGDIOBJ old = SelectObject(memory, picture);
        // Shifting the viewport origin lets the parent paint in its own coordinates: for a control
        // at 40,20, the parent's point 40,20 lands on pixel 0,0.
        SetViewportOrgEx(memory, -bounds.left, -bounds.top, nullptr);
        painted = parent->PaintBeneath(memory, bounds);
        SelectObject(memory, old);
    }
    if (memory) DeleteDC(memory);
    // The brush draws from the bitmap, so both are kept together in the fields until the next pair
    // is made.
    HBRUSH brush = painted ? CreatePatternBrush(picture) : nullptr;
    if (!brush) {
        if (picture) DeleteObject(picture);
        return nullptr;
    }
    // The control is drawing with the last brush no more: it asks for one at each painting.
    FreeParentBackground();
    parentBackground_ = brush;
    parentPicture_ = picture;
    return brush;
}

void TButtonControl::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.windowClass = "BUTTON";
    if (alignment_ == taLeftJustify) params.style |= BS_LEFTTEXT;
    if (wordWrap_) params.style |= BS_MULTILINE;
}

void TButtonControl::CreateWnd() {
    TWinControl::CreateWnd();
    ShowCheck();
}

void TButtonControl::ShowCheck() {
    if (HandleAllocated())
        SendMessageA(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TButtonControl::SetAlignment(TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    RecreateWnd();
}

void TButtonControl::SetWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    RecreateWnd();
}

bool TButtonControl::ParentNotification(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_COMMAND) {
        // Double clicks reach OnDblClick through the mouse messages themselves.
        if (HIWORD(wParam) == BN_CLICKED) Toggle();
        result = 0;
        return true;
    }
    // Only with ParentColor; otherwise the base class colours the control.
    if ((msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN) && ParentColor()) {
        if (HBRUSH background = ParentBackground()) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, ColorToColorRef(Font().Color()));
            SetBkMode(dc, TRANSPARENT);
            // Brush origin 0,0 lines the pattern up with the control's top-left corner, matching
            // the bitmap's origin.
            SetBrushOrgEx(dc, 0, 0, nullptr);
            // The returned brush paints the background with the parent's picture, and TRANSPARENT
            // keeps the caption from painting over it.
            result = reinterpret_cast<LRESULT>(background);
            return true;
        }
    }
    return TWinControl::ParentNotification(msg, wParam, lParam, result);
}

bool TButtonControl::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "Checked")) {
        SetChecked(value.AsBool());
    } else if (SameText(name, "State")) {
        // Only cbChecked checks; cbGrayed reads as unchecked, since the control keeps two states.
        SetChecked(value.AsEnum({"cbUnchecked", "cbChecked", "cbGrayed"}) == cbChecked);
    } else if (SameText(name, "Alignment")) {
        SetAlignment(detail::AlignmentFromValue(value));
    } else if (SameText(name, "WordWrap")) {
        SetWordWrap(value.AsBool());
    } else if (SameText(name, "AllowGrayed")) {
        // AllowGrayed is read and dropped.
        value.AsBool();
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
    SetClassName("TCheckBox");
}

void TCheckBox::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    // BS_CHECKBOX is not the automatic style, so the system does not flip the mark itself.
    // BN_CLICKED leads to Toggle, which sets checked_ and shows it.
    params.style |= BS_CHECKBOX;
}

void TCheckBox::SetChecked(bool on) {
    if (on == checked_) return;
    checked_ = on;
    ShowCheck();
    // Click runs for changes from code too, except while loading or destroying.
    if (!Loading() && !Destroying()) Click();
}

void TCheckBox::Toggle() {
    SetChecked(!checked_);
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
    SetClassName("TRadioButton");
}

void TRadioButton::CreateParams(TCreateParams& params) {
    TButtonControl::CreateParams(params);
    // BS_RADIOBUTTON is the non-automatic style, so grouping is done by SetChecked rather than by
    // the system.
    params.style |= BS_RADIOBUTTON;
}

void TRadioButton::SetChecked(bool on) {
    if (on == checked_) return;
    checked_ = on;
    ShowCheck();
    // Clearing stops here, with no click and no walk over the siblings; since siblings are only
    // ever cleared, the recursion below ends after one level.
    if (!on) return;
    if (TWinControl* parent = Parent()) {
        // Every other radio button with the same parent is cleared. Those already clear return at
        // the early check, so only the one that was checked changes.
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
            if (sibling && sibling != this) sibling->SetChecked(false);
        }
    }
    if (!Loading() && !Destroying()) Click();
}

void TRadioButton::Toggle() {
    // A click only checks; clicking the checked button changes nothing and runs no OnClick.
    SetChecked(true);
}

}  // namespace gui
