/*
 * Implements a list view. `TListItems` owns its `TListItem` objects and mirrors them into a
 * list-view window only while one exists. Without a window, each item keeps its own `selected_`
 * and `focused_` flags. `ReadSelection` copies the window's state back into them before the window
 * is destroyed, and `InsertIntoWindow` writes them into a new one. `CreateWnd` applies styles,
 * images and columns, then fills the window. The `quiet_` counter, raised by `Quiet` around the
 * control's own changes to the window, keeps `LVN_ITEMCHANGED` from firing `OnSelectItem`. Setters
 * store their value and pass it on to the window when there is one.
 */
#include "ListView.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "StdCtrls.h"

namespace gui {

namespace {

// Holds back selection events while the control itself changes the window's items.
class Quiet {
public:
    // The counter is incremented, not set, so nested `Quiet` scopes keep events held until the
    // outermost one ends.
    explicit Quiet(int& counter) : counter_(counter) { ++counter_; }
    ~Quiet() { --counter_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    int& counter_;
};

std::string OutOfBounds(int index) {
    return "List index out of bounds (" + std::to_string(index) + ")";
}

}  // namespace

// =============================================================================================
// TListItem

TListView* TListItem::ListView() const {
    return owner_ ? owner_->view_ : nullptr;
}

int TListItem::Index() const {
    // `IndexOf` searches linearly, so every call that needs an item's index costs time
    // proportional to the item count.
    return owner_ ? owner_->IndexOf(this) : -1;
}

void TListItem::SetCaption(const std::string& caption) {
    caption_ = caption;
    Update();
}

void TListItem::SetImageIndex(int index) {
    imageIndex_ = index;
    Update();
}

void TListItem::Update() {
    TListView* view = ListView();
    int index = Index();
    // `ShowItem` does nothing without a window, so changes made then reach the window only when
    // `FillWindow` inserts the item.
    if (view && index >= 0) view->ShowItem(index);
}

int TListItem::WindowIndex() const {
    TListView* view = ListView();
    // -1 means there is no window, so `Selected` and `Focused` fall back to the item's own flags.
    return view && view->HandleAllocated() ? Index() : -1;
}

bool TListItem::Selected() const {
    int index = WindowIndex();
    return index >= 0 ? ListView()->ItemState(index, LVIS_SELECTED) : selected_;
}

// There are three cases. A detached item only stores the flag. With a window, the window's state
// changes, and any event comes from its `LVN_ITEMCHANGED` notification. Without a window, the
// flags are kept here and the event is fired directly.
void TListItem::SetSelected(bool selected) {
    TListView* view = ListView();
    int index = Index();
    if (!view || index < 0) {
        selected_ = selected;
        return;
    }
    if (view->HandleAllocated()) {
        view->SetItemState(index, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
        return;
    }
    // An unchanged flag fires no event.
    if (selected_ == selected) return;
    // In single selection, selecting one item clears the others' flags without firing events for
    // them.
    if (selected && !view->multiSelect_)
        for (auto& other : owner_->items_) other->selected_ = false;
    selected_ = selected;
    // Selections set while loading fire no event.
    if (!view->Loading()) Fire(view->OnSelectItem, view, this, selected);
}

bool TListItem::Focused() const {
    int index = WindowIndex();
    return index >= 0 ? ListView()->ItemState(index, LVIS_FOCUSED) : focused_;
}

void TListItem::SetFocused(bool focused) {
    int index = WindowIndex();
    if (index >= 0) {
        ListView()->SetItemState(index, focused ? LVIS_FOCUSED : 0, LVIS_FOCUSED);
        return;
    }
    // Keeps at most one item focused among the kept flags.
    if (focused && owner_)
        for (auto& other : owner_->items_) other->focused_ = false;
    focused_ = focused;
}

void TListItem::Delete() {
    if (owner_) owner_->Delete(Index());
}

// =============================================================================================
// TListItems

TListItem* TListItems::Item(int index) const {
    // For example, index 5 among 5 items throws "List index out of bounds (5)".
    if (index < 0 || index >= Count()) throw Exception(OutOfBounds(index));
    return items_[static_cast<size_t>(index)].get();
}

int TListItems::IndexOf(const TListItem* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
}

TListItem* TListItems::Add() {
    return Insert(Count());
}

// Caption and image are set before the window insert, so the window gets the full item in one
// `LVM_INSERTITEMA`. `Add()` followed by `SetCaption` inserts an empty item and then updates it.
TListItem* TListItems::Add(const std::string& caption, int imageIndex) {
    auto item = std::make_unique<TListItem>(this);
    item->caption_ = caption;
    item->imageIndex_ = imageIndex;
    items_.push_back(std::move(item));
    // `Count() - 1` is the index of the item just appended.
    if (view_->HandleAllocated()) view_->InsertIntoWindow(Count() - 1);
    return items_.back().get();
}

TListItem* TListItems::Insert(int index) {
    // `index == Count()` is allowed and appends.
    if (index < 0 || index > Count()) throw Exception(OutOfBounds(index));
    items_.insert(items_.begin() + index, std::make_unique<TListItem>(this));
    TListItem* item = items_[static_cast<size_t>(index)].get();
    if (view_->HandleAllocated()) view_->InsertIntoWindow(index);
    return item;
}

void TListItems::Delete(int index) {
    if (index < 0 || index >= Count()) throw Exception(OutOfBounds(index));
    if (view_->HandleAllocated()) {
        // The window is told first, while `items_` still matches it. Any item-changed
        // notifications sent during the removal are ignored.
        Quiet quiet(view_->quiet_);
        SendMessageA(view_->Handle(), LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
    }
    items_.erase(items_.begin() + index);
}

void TListItems::Clear() {
    if (view_->HandleAllocated()) {
        Quiet quiet(view_->quiet_);
        SendMessageA(view_->Handle(), LVM_DELETEALLITEMS, 0, 0);
    }
    items_.clear();
}

void TListItems::BeginUpdate() {
    // Only the first of nested calls turns drawing off. For example, Begin, Begin, End, End turns
    // it back on only at the last End.
    if (updateCount_++ == 0 && view_->HandleAllocated())
        SendMessageA(view_->Handle(), WM_SETREDRAW, FALSE, 0);
}

void TListItems::EndUpdate() {
    // An End without a matching Begin is ignored, so the count never goes below zero.
    if (updateCount_ == 0 || --updateCount_ > 0) return;
    if (view_->HandleAllocated()) {
        SendMessageA(view_->Handle(), WM_SETREDRAW, TRUE, 0);
        // Repaints everything that changed while drawing was off.
        InvalidateRect(view_->Handle(), nullptr, TRUE);
    }
}

// =============================================================================================
// TListView

TListView::TListView(TComponent* owner) : TWinControl(owner), items_(this) {
    SetClassName("TListView");
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 250, 150);
}

TListView::~TListView() {
    // Marks destruction so that `LVN_ITEMCHANGED` notifications arriving from now on fire no
    // event. The items are cleared directly, not through `Clear`, so no message is sent to the
    // window.
    SetDestroying();
    items_.items_.clear();
}

// Any style other than small icon, list or report, including `vsIcon`, maps to `LVS_ICON`.
LONG_PTR TListView::ViewStyleBits() const {
    switch (viewStyle_) {
        case vsSmallIcon:
            return LVS_SMALLICON;
        case vsList:
            return LVS_LIST;
        case vsReport:
            return LVS_REPORT;
        default:
            return LVS_ICON;
    }
}

void TListView::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.windowClass = WC_LISTVIEWA;
    // `LVS_SHAREIMAGELISTS` keeps the window from destroying the image lists with itself, since
    // the `TImageList` components hold them.
    params.style |= static_cast<DWORD>(ViewStyleBits()) | LVS_SHAREIMAGELISTS | LVS_AUTOARRANGE;
    if (!multiSelect_) params.style |= LVS_SINGLESEL;
    if (!hideSelection_) params.style |= LVS_SHOWSELALWAYS;
    if (!showColumnHeaders_) params.style |= LVS_NOCOLUMNHEADER;
    if (borderStyle_ == bsSingle) params.exStyle |= WS_EX_CLIENTEDGE;
}

void TListView::CreateWnd() {
    TWinControl::CreateWnd();
    // Covers the whole setup, so items inserted with their kept selection fire no `OnSelectItem`.
    Quiet quiet(quiet_);
    ApplyExtendedStyle();
    ApplyImages();
    ApplyColumns();
    FillWindow();
}

// The items kept while there was no window. With drawing on, the window lays itself out and draws
// again after every item it takes, which for thousands of items takes seconds; drawing stays off
// until the end of an update under way.
void TListView::FillWindow() {
    // An empty list skips turning drawing off and on.
    if (items_.Count() == 0) return;
    HWND window = Handle();
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    // Runs while the window is still empty, because it inserts its one item at index 0 and deletes
    // index 0 afterwards.
    if (viewStyle_ == vsList) MeasureWidestCaption();
    // Sizes the window's storage for every item at once. `LVSICF_NOINVALIDATEALL` avoids a repaint
    // for it.
    SendMessageA(window, LVM_SETITEMCOUNT, static_cast<WPARAM>(items_.Count()),
                 LVSICF_NOINVALIDATEALL);
    for (int i = 0; i < items_.Count(); ++i) InsertIntoWindow(i);
    // Inside an update, drawing stays off. `EndUpdate` turns it on and repaints.
    if (items_.updateCount_ > 0) return;
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window, nullptr, TRUE);
}

// A list's columns are as wide as its widest caption. The list view works that width out the first
// time it paints with items, measuring every caption through a device context of its own (10,000
// captions take some 70 ms under wine, a large part of the first showing of a long list). So it
// is given the widest caption alone to paint, into a bitmap, before it takes the items: it keeps
// the width found then.
void TListView::MeasureWidestCaption() {
    // `FillWindow` has already returned on an empty list, so there is always an item to take.
    const TListItem& widest = *items_.Item(WidestCaption());
    HWND window = Handle();
    Quiet quiet(quiet_);
    LVITEMA lv{};
    lv.mask = LVIF_TEXT | LVIF_IMAGE;
    lv.pszText = const_cast<char*>(widest.caption_.c_str());
    lv.iImage = widest.imageIndex_;
    // The message returns the new item's index, or -1 on failure. Painting goes on only for index
    // 0, the item deleted at the end.
    if (SendMessageA(window, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv)) != 0) return;
    HDC screen = GetDC(window);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap only has to receive the paint, so 1 by 1 is enough: the width the window measures
    // while painting is what counts.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, 1);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    // `WM_PRINTCLIENT` makes the window paint its client area into the given device context.
    SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(window, screen);
    // Leaves the window empty again before `FillWindow` inserts every item.
    SendMessageA(window, LVM_DELETEITEM, 0, 0);
}

// The caption the list view will find widest. Summing the font's character widths is quick but
// only near for some fonts and code pages, so the few captions it finds widest are measured in
// full.
int TListView::WidestCaption() {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, Font().Handle());
    INT widths[256] = {};
    // The widths of byte values 0 to 255 in the control's font. Caption bytes are read as
    // `unsigned char`, so each one indexes within this table.
    GetCharWidth32A(dc, 0, 255, widths);
    std::vector<std::pair<long, int>> sums;
    sums.reserve(items_.items_.size());
    for (size_t i = 0; i < items_.items_.size(); ++i) {
        long sum = 0;
        for (unsigned char c : items_.items_[i]->caption_) sum += widths[c];
        sums.emplace_back(sum, static_cast<int>(i));
    }
    // At most 16 captions are measured exactly. With 5 items, all 5 are.
    const size_t candidates = std::min<size_t>(sums.size(), 16);
    // Puts the 16 largest sums first, largest first. The rest stay unsorted.
    std::partial_sort(sums.begin(), sums.begin() + static_cast<std::ptrdiff_t>(candidates),
                      sums.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int widest = 0;
    // Starting below 0 makes sure the first candidate is taken even when its extent is 0.
    long most = -1;
    for (size_t c = 0; c < candidates; ++c) {
        const std::string& caption = items_.Item(sums[c].second)->caption_;
        SIZE size{};
        GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        // A strict comparison keeps the earlier candidate on ties. For example, sums of 900 and
        // 880 with extents 120 and 125 choose the second caption.
        if (size.cx > most) {
            most = size.cx;
            widest = sums[c].second;
        }
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return widest;
}

// Copies the window's selection and focus into the items before the window goes, so a recreated
// window gets them back through `InsertIntoWindow`.
void TListView::ReadSelection() {
    if (!HandleAllocated()) return;
    for (int i = 0; i < items_.Count(); ++i) {
        TListItem* item = items_.Item(i);
        item->selected_ = ItemState(i, LVIS_SELECTED);
        item->focused_ = ItemState(i, LVIS_FOCUSED);
    }
}

void TListView::DestroyWnd() {
    ReadSelection();
    TWinControl::DestroyWnd();
}

void TListView::ApplyExtendedStyle() {
    if (!HandleAllocated()) return;
    // The mask limits the change to full-row selection and leaves other extended styles as they
    // are.
    SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                 rowSelect_ ? LVS_EX_FULLROWSELECT : 0);
}

// Needs a window. The state bits carry each item's kept selection and focus into the window, and
// `Quiet` keeps that from firing events.
void TListView::InsertIntoWindow(int index) {
    TListItem* item = items_.Item(index);
    LVITEMA lv{};
    lv.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    lv.iItem = index;
    lv.pszText = const_cast<char*>(item->caption_.c_str());
    lv.iImage = item->imageIndex_;
    lv.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    lv.state = (item->selected_ ? LVIS_SELECTED : 0) | (item->focused_ ? LVIS_FOCUSED : 0);
    Quiet quiet(quiet_);
    SendMessageA(Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv));
    ShowSubItems(index, *item);
}

// Refreshes text, image and sub-items only. Selection and focus in the window are left alone.
void TListView::ShowItem(int index) {
    if (!HandleAllocated()) return;
    TListItem* item = items_.Item(index);
    LVITEMA lv{};
    lv.mask = LVIF_TEXT | LVIF_IMAGE;
    lv.iItem = index;
    lv.pszText = const_cast<char*>(item->caption_.c_str());
    lv.iImage = item->imageIndex_;
    SendMessageA(Handle(), LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
    ShowSubItems(index, *item);
}

void TListView::ShowSubItems(int index, const TListItem& item) {
    for (size_t sub = 0; sub < item.subItems_.size(); ++sub) {
        LVITEMA text{};
        // Column 0 shows the caption, so sub-item `n` of the list goes to column `n + 1`.
        text.iSubItem = static_cast<int>(sub) + 1;
        text.pszText = const_cast<char*>(item.subItems_[sub].c_str());
        SendMessageA(Handle(), LVM_SETITEMTEXTA, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&text));
    }
}

bool TListView::ItemState(int index, UINT mask) {
    // The result is masked again so that only the asked-for bits decide the answer.
    return (SendMessageA(Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(index), mask) & mask) != 0;
}

void TListView::SetItemState(int index, UINT state, UINT mask) {
    LVITEMA lv{};
    lv.stateMask = mask;
    lv.state = state;
    SendMessageA(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&lv));
}

TImageList* TListView::SmallImages() {
    // The component named by the property is looked up once and then cached. When the lookup
    // fails, or the component is not an image list, it is tried again on the next call.
    if (!smallImages_ && !smallImagesName_.empty())
        smallImages_ = dynamic_cast<TImageList*>(Root()->FindComponent(smallImagesName_));
    return smallImages_;
}

TImageList* TListView::LargeImages() {
    if (!largeImages_ && !largeImagesName_.empty())
        largeImages_ = dynamic_cast<TImageList*>(Root()->FindComponent(largeImagesName_));
    return largeImages_;
}

void TListView::SetSmallImages(TImageList* images) {
    smallImages_ = images;
    // Clearing the name keeps a directly set list from being replaced by a lookup.
    smallImagesName_.clear();
    ApplyImages();
}

void TListView::SetLargeImages(TImageList* images) {
    largeImages_ = images;
    largeImagesName_.clear();
    ApplyImages();
}

void TListView::ApplyImages() {
    if (!HandleAllocated()) return;
    TImageList* small = SmallImages();
    TImageList* large = LargeImages();
    // A null handle takes the image list off the window.
    SendMessageA(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL,
                 reinterpret_cast<LPARAM>(small ? small->Handle() : nullptr));
    SendMessageA(Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL,
                 reinterpret_cast<LPARAM>(large ? large->Handle() : nullptr));
}

void TListView::AddColumn(const std::string& caption, int width) {
    columns_.push_back(TListColumn{caption, width});
    ApplyColumns();
}

void TListView::ClearColumns() {
    columns_.clear();
    ApplyColumns();
}

void TListView::ApplyColumns() {
    if (!HandleAllocated()) return;
    HWND window = Handle();
    // Deletes column 0 until the message fails, which leaves the window with no columns.
    while (SendMessageA(window, LVM_DELETECOLUMN, 0, 0)) {
    }
    std::vector<TListColumn> columns = columns_;
    // With no columns defined, one untitled column as wide as the client area is shown.
    // `BoundsChanged` keeps it that wide. `columns_` itself stays empty.
    autoColumn_ = columns.empty();
    if (autoColumn_) {
        RECT client;
        GetClientRect(window, &client);
        columns.push_back(TListColumn{"", client.right - client.left});
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<char*>(columns[i].caption.c_str());
        column.cx = columns[i].width;
        column.iSubItem = static_cast<int>(i);
        SendMessageA(window, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
}

void TListView::BoundsChanged() {
    TWinControl::BoundsChanged();
    if (autoColumn_ && HandleAllocated()) {
        RECT client;
        GetClientRect(Handle(), &client);
        // The width goes in the low word of the parameter.
        SendMessageA(Handle(), LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(client.right - client.left, 0));
    }
}

void TListView::SetViewStyle(TViewStyle style) {
    if (style == viewStyle_) return;
    viewStyle_ = style;
    if (!HandleAllocated()) return;
    detail::ChangeStyle(Handle(), ViewStyleBits(), LVS_TYPEMASK);
    // Columns are rebuilt after the view type changes.
    ApplyColumns();
}

void TListView::SetRowSelect(bool on) {
    rowSelect_ = on;
    ApplyExtendedStyle();
}

void TListView::SetMultiSelect(bool on) {
    if (on == multiSelect_) return;
    multiSelect_ = on;
    // For example, with items 1, 3 and 4 selected, item 1 stays selected and items 3 and 4 are
    // cleared. This runs before the window's style changes, through the window state when there is
    // one.
    if (!on) {
        // Single selection: the first selected item stays selected, the others are cleared.
        bool first = true;
        for (int i = 0; i < items_.Count(); ++i) {
            TListItem* item = items_.Item(i);
            if (!item->Selected()) continue;
            if (!first) item->SetSelected(false);
            first = false;
        }
    }
    if (HandleAllocated())
        detail::ChangeStyle(Handle(), on ? 0 : LVS_SINGLESEL, on ? LVS_SINGLESEL : 0);
}

void TListView::SetHideSelection(bool on) {
    hideSelection_ = on;
    if (HandleAllocated())
        detail::ChangeStyle(Handle(), on ? 0 : LVS_SHOWSELALWAYS, on ? LVS_SHOWSELALWAYS : 0);
}

void TListView::SetShowColumnHeaders(bool on) {
    showColumnHeaders_ = on;
    if (HandleAllocated())
        detail::ChangeStyle(Handle(), on ? 0 : LVS_NOCOLUMNHEADER, on ? LVS_NOCOLUMNHEADER : 0);
}

void TListView::SetBorderStyle(TBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    // The border is an extended style set only in `CreateParams`, so the window is recreated.
    // `DestroyWnd` keeps the selection across the change.
    RecreateWnd();
}

TListItem* TListView::Selected() {
    if (!HandleAllocated()) {
        for (auto& item : items_.items_)
            if (item->selected_) return item.get();
        return nullptr;
    }
    // Searching from -1 finds the first selected item, or returns -1 if none is selected.
    LRESULT index = SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    return index >= 0 && index < items_.Count() ? items_.Item(static_cast<int>(index)) : nullptr;
}

int TListView::SelCount() {
    if (!HandleAllocated())
        return static_cast<int>(std::count_if(items_.items_.begin(), items_.items_.end(),
                                              [](const auto& item) { return item->selected_; }));
    return static_cast<int>(SendMessageA(Handle(), LVM_GETSELECTEDCOUNT, 0, 0));
}

TListItem* TListView::ItemFocused() {
    // Each `Focused` call queries the window when there is one, so this scan costs one message per
    // item.
    for (int i = 0; i < items_.Count(); ++i)
        if (items_.Item(i)->Focused()) return items_.Item(i);
    return nullptr;
}

int TListView::ItemIndex() {
    TListItem* item = Selected();
    return item ? item->Index() : -1;
}

void TListView::SetItemIndex(int index) {
    // Selection is cleared first, so only the given item stays selected. An index out of range
    // just clears it.
    ClearSelection();
    if (index >= 0 && index < items_.Count()) {
        items_.Item(index)->SetSelected(true);
        items_.Item(index)->SetFocused(true);
    }
}

void TListView::ClearSelection() {
    for (int i = 0; i < items_.Count(); ++i)
        if (items_.Item(i)->Selected()) items_.Item(i)->SetSelected(false);
}

void TListView::SelectAll() {
    // Single selection ignores the call.
    if (!multiSelect_) return;
    for (int i = 0; i < items_.Count(); ++i) items_.Item(i)->SetSelected(true);
}

TListItem* TListView::GetItemAt(int x, int y) {
    if (!HandleAllocated()) return nullptr;
    LVHITTESTINFO hit{};
    hit.pt = POINT{x, y};
    LRESULT index = SendMessageA(Handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // Only a hit on the item itself counts. A point in empty space returns null.
    if (index < 0 || index >= items_.Count() || !(hit.flags & LVHT_ONITEM)) return nullptr;
    return items_.Item(static_cast<int>(index));
}

RECT TListView::ItemRect(int index) {
    // `LVIR_BOUNDS` in `left` tells the window which rectangle to return, and the window
    // overwrites it.
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    // No window or a bad index gives an empty rectangle.
    if (!HandleAllocated() || index < 0 || index >= items_.Count()) return RECT{0, 0, 0, 0};
    if (!SendMessageA(Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&r)))
        return RECT{0, 0, 0, 0};
    return r;
}

bool TListView::ParentNotification(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg != WM_NOTIFY) return TWinControl::ParentNotification(msg, wParam, lParam, result);
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    result = 0;
    switch (header->code) {
        case NM_CLICK:
            Click();
            return true;
        case LVN_ITEMCHANGED: {
            auto* change = reinterpret_cast<NMLISTVIEW*>(lParam);
            // Changes made by the control itself, changes during destruction and changes other
            // than state fire nothing.
            if (quiet_ || Destroying() || !(change->uChanged & LVIF_STATE)) return true;
            // The XOR is nonzero only when the selected bit changed, so focus-only changes are
            // skipped.
            if (!((change->uNewState ^ change->uOldState) & LVIS_SELECTED)) return true;
            if (change->iItem < 0 || change->iItem >= items_.Count()) return true;
            Fire(OnSelectItem, this, items_.Item(change->iItem),
                 (change->uNewState & LVIS_SELECTED) != 0);
            return true;
        }
        case LVN_DELETEALLITEMS:
            result = TRUE;  // no notification per item: nothing here listens for them
            return true;
        case LVN_BEGINLABELEDITA:
        case LVN_BEGINLABELEDITW:
            // `TRUE` cancels label editing when the view is read-only.
            result = readOnly_ ? TRUE : FALSE;
            return true;
        default:
            // Notifications not named here are reported as unhandled.
            return false;
    }
}

bool TListView::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "ViewStyle")) {
        SetViewStyle(
            static_cast<TViewStyle>(value.AsEnum({"vsIcon", "vsSmallIcon", "vsList", "vsReport"})));
    } else if (SameText(name, "RowSelect")) {
        SetRowSelect(value.AsBool());
    } else if (SameText(name, "MultiSelect")) {
        SetMultiSelect(value.AsBool());
    } else if (SameText(name, "HideSelection")) {
        SetHideSelection(value.AsBool());
    } else if (SameText(name, "ReadOnly")) {
        SetReadOnly(value.AsBool());
    } else if (SameText(name, "ShowColumnHeaders")) {
        SetShowColumnHeaders(value.AsBool());
    } else if (SameText(name, "BorderStyle")) {
        // Index 0 gives `bsNone`, and anything else gives `bsSingle`.
        SetBorderStyle(value.AsEnum({"bsNone", "bsSingle"}) == 0 ? bsNone : bsSingle);
    } else if (SameText(name, "SmallImages")) {
        // Drops any cached list so the named component is looked up again. `Loaded` applies it
        // once the whole form has been read.
        smallImages_ = nullptr;
        smallImagesName_ = value.AsIdent();
        ApplyImages();
    } else if (SameText(name, "LargeImages")) {
        largeImages_ = nullptr;
        largeImagesName_ = value.AsIdent();
        ApplyImages();
    } else if (SameText(name, "Items.Captions")) {
        if (value.kind != PropertyValue::Kind::List) throw Exception("Invalid property value");
        // A caption list replaces every item. Each `Add` inserts an empty item that `SetCaption`
        // then fills.
        items_.Clear();
        for (const std::string& caption : value.items) items_.Add()->SetCaption(caption);
    } else if (SameText(name, "OnSelectItem")) {
        BindEvent(OnSelectItem, value);
    } else if (SameText(name, "ColumnClick") || SameText(name, "IconOptions.AutoArrange")) {
        // Read only so that a value which is not boolean is still rejected. Nothing is stored.
        value.AsBool();
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

void TListView::Loaded() {
    TWinControl::Loaded();
    // The images are applied again after loading, when components named by the image-list
    // properties can be found.
    ApplyImages();
}

}  // namespace gui
