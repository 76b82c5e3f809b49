// The contacts benchmark's floor: the road from the tray menu's "Open zemblySMS..." to a composer
// full of contacts, done as plainly as Win32 allows. A hidden window stands for the tray icon and
// pops up a plain menu of the same items; Open reads the program folder's contacts file in one
// go, keeps the records as views into it, makes the same one ordering pass, makes the window on
// the first Open (a bare list view of list style with a small image list and a bold 19-pixel
// font, and two bare combo boxes for the sender lists), fills them with redraw off and storage
// reserved and shows it. A click in the window writes the records back in one write and hides
// it, as the composer's close picture does.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ContactsSample.h"
#include "RxTrayIcon.h"

namespace {

const char kHeader[] = "[zembly SMS contacts 2.00]\r\n";
const char kAcceptedHeader[] = "[zembly SMS contacts 2";
constexpr UINT kOpen = 1;

class Contacts {
public:
    // False when the file cannot be read or is no contacts file of major version 2.
    bool Read(const std::string& path) {
        records_.clear();
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        bytes_.resize(GetFileSize(file, nullptr));
        DWORD read = 0;
        const bool ok =
            ReadFile(file, bytes_.data(), static_cast<DWORD>(bytes_.size()), &read, nullptr) &&
            read == bytes_.size();
        CloseHandle(file);
        return ok && Split();
    }

    // One pass of neighbour exchanges in byte order, the order the messenger shows.
    void OrderOnePass() {
        for (size_t i = 0; i + 1 < records_.size(); ++i)
            if (records_[i] > records_[i + 1]) std::swap(records_[i], records_[i + 1]);
    }

    const std::vector<std::string_view>& Records() const { return records_; }

    static std::string_view Name(std::string_view record) {
        return record.substr(0, record.find('|'));
    }

    bool Write(const std::string& path) const {
        std::string out = kHeader;
        out.reserve(bytes_.size() + sizeof kHeader);
        for (std::string_view record : records_) {
            out += record;
            out += "\r\n";
        }
        return bench::WriteContactsFile(path, out);
    }

private:
    // Lines end at CR LF, LF or CR; the first is the header, every other non-empty one a record.
    bool Split() {
        const std::string_view all(bytes_);
        size_t at = 0;
        bool header = true;
        while (at < all.size()) {
            size_t end = all.find_first_of("\r\n", at);
            if (end == std::string_view::npos) end = all.size();
            const std::string_view line = all.substr(at, end - at);
            if (header) {
                if (line.substr(0, line.find('.')) != kAcceptedHeader) return false;
                header = false;
            } else if (!line.empty()) {
                records_.push_back(line);
            }
            at = end + (all.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
        return !header;
    }

    std::string bytes_;
    std::vector<std::string_view> records_;
};

class Composer {
public:
    ~Composer() {
        if (window_) DestroyWindow(window_);
        if (images_) ImageList_Destroy(images_);
        if (font_) DeleteObject(font_);
    }

    void Open(const std::string& path) {
        path_ = path;
        contacts_.Read(path);
        contacts_.OrderOnePass();
        if (!window_) Make();
        Fill(contacts_.Records());
        ShowWindow(window_, SW_SHOW);
    }

    void Close() {
        contacts_.Write(path_);
        ShowWindow(window_, SW_HIDE);
    }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* composer = reinterpret_cast<Composer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        switch (msg) {
            case WM_NCCREATE:
                SetWindowLongPtrA(window, GWLP_USERDATA,
                                  reinterpret_cast<LONG_PTR>(
                                      reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
                break;
            case WM_LBUTTONUP:
                if (composer) composer->Close();
                return 0;
            case WM_NOTIFY:
                // No item's deletion needs hearing of: it spares the list view a notice per item.
                if (reinterpret_cast<NMHDR*>(lParam)->code == LVN_DELETEALLITEMS) return TRUE;
                break;
            default:
                break;
        }
        return DefWindowProcA(window, msg, wParam, lParam);
    }

    void Make() {
        const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        const HINSTANCE instance = GetModuleHandleA(nullptr);
        WNDCLASSA wc{};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "PlainComposer";
        RegisterClassA(&wc);
        // The composer's size and the places of its list and sender box.
        window_ = CreateWindowExA(0, "PlainComposer", "Plain Contacts", WS_POPUP, 100, 100, 663,
                                  448, nullptr, nullptr, instance, this);
        list_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                                WS_CHILD | WS_VISIBLE | LVS_LIST | LVS_SHAREIMAGELISTS, 10, 40, 230,
                                330, window_, nullptr, instance, nullptr);
        font_ = CreateFontA(-19, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                            "Tahoma");
        SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        images_ = ContactImage();
        SendMessageA(list_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));
        const DWORD comboStyle = WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
        senders_ = CreateWindowExA(0, "COMBOBOX", "", comboStyle | WS_VISIBLE, 300, 95, 220, 200,
                                   window_, nullptr, instance, nullptr);
        // Stands for the settings dialog's default-sender box, whose dialog stays closed.
        defaultSenders_ = CreateWindowExA(0, "COMBOBOX", "", comboStyle, 300, 130, 220, 200,
                                          window_, nullptr, instance, nullptr);
    }

    void Fill(const std::vector<std::string_view>& records) {
        SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
        SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
        SendMessageA(list_, LVM_SETITEMCOUNT, records.size(), LVSICF_NOINVALIDATEALL);
        std::string caption;
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        for (size_t i = 0; i < records.size(); ++i) {
            caption.assign(1, ' ').append(Contacts::Name(records[i])).append(1, ' ');
            item.iItem = static_cast<int>(i);
            item.pszText = caption.data();
            SendMessageA(list_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list_, nullptr, TRUE);

        // Each name once, each ended by its zero, for both boxes.
        std::string names;
        names.reserve(records.size() * 16);
        for (std::string_view record : records)
            names.append(Contacts::Name(record)).append(1, '\0');
        FillCombo(senders_, records.size(), names);
        FillCombo(defaultSenders_, records.size(), names);
    }

    static void FillCombo(HWND combo, size_t count, const std::string& names) {
        SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
        SendMessageA(combo, CB_RESETCONTENT, 0, 0);
        SendMessageA(combo, CB_INITSTORAGE, count, static_cast<LPARAM>(names.size()));
        // Straight to the box's list: the combo box would only pass each string on.
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        GetComboBoxInfo(combo, &info);
        for (const char* name = names.data(); name < names.data() + names.size();
             name += std::strlen(name) + 1)
            SendMessageA(info.hwndList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
    }

    // One 35 by 30 picture, the size of the messenger's contact picture.
    static HIMAGELIST ContactImage() {
        const int width = 35, height = 30;
        HIMAGELIST images = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 1, 0);
        HDC screen = GetDC(nullptr);
        HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, picture);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT face{8, 4, width - 8, height - 4};
        FillRect(dc, &face, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        ImageList_AddMasked(images, picture, RGB(255, 255, 255));
        DeleteObject(picture);
        return images;
    }

    std::string path_;
    Contacts contacts_;
    HWND window_ = nullptr;
    HWND list_ = nullptr;
    HWND senders_ = nullptr;
    HWND defaultSenders_ = nullptr;
    HFONT font_ = nullptr;
    HIMAGELIST images_ = nullptr;
};

// The tray menu's items, plain; only Open does anything.
HMENU TrayMenu() {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kOpen, "Open zemblySMS...");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 2, "Paypal...");
    AppendMenuA(menu, MF_STRING, 3, "Settings...");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 4, "Log Off...");
    AppendMenuA(menu, MF_STRING, 5, "Exit");
    return menu;
}

Composer* composer = nullptr;
std::string contactsPath;

LRESULT CALLBACK TrayProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == gui::TRxTrayIcon::kCallbackMessage && LOWORD(lParam) == WM_RBUTTONUP) {
        POINT cursor{};
        GetCursorPos(&cursor);
        HMENU menu = TrayMenu();
        SetForegroundWindow(window);
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0,
                       window, nullptr);
        PostMessageA(window, WM_NULL, 0, 0);
        DestroyMenu(menu);
        return 0;
    }
    if (msg == WM_COMMAND && LOWORD(wParam) == kOpen) {
        composer->Open(contactsPath);
        return 0;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    contactsPath = program;
    contactsPath = contactsPath.substr(0, contactsPath.rfind('\\') + 1) + "contacts.con";
    Composer plain;
    composer = &plain;

    WNDCLASSA wc{};
    wc.lpfnWndProc = TrayProc;
    wc.hInstance = instance;
    wc.lpszClassName = "ZemblyTrayIconWindow";
    RegisterClassA(&wc);
    CreateWindowExA(0, "ZemblyTrayIconWindow", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                    nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
