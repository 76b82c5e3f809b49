/*
 * Wraps GDI drawing: colours, fonts, brushes, pens, a canvas over a device context, and 32-bit
 * bitmaps with WIC-based decoding and PNG saving. Fonts come from a process-wide cache of shared
 * handles, while each brush and pen owns its handle and rebuilds it when its settings or a system
 * colour's RGB change. A TCanvas selects those objects into its DC lazily before each drawing
 * call. Each object's OnChange hook lets the canvas put the DC's original object back before a
 * handle is dropped. TBitmap keeps a top-down DIB section with a memory DC and canvas made on
 * first use, and can hold still-encoded picture data that is decoded on first access.
 */
#include "Graphics.h"

#include <wincodec.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "Imaging.h"
#include "PictureDecoder.h"
#include "Resources.h"

namespace gui {

TColor ColorToRGB(TColor color) {
    // A system colour carries a GetSysColor index in its low byte and is turned into that
    // element's current RGB at each call, so a theme change shows on the next use.
    if (IsSystemColor(color))
        return static_cast<TColor>(GetSysColor(static_cast<int>(color & 0xFF)));
    return color;
}

COLORREF ColorToColorRef(TColor color) {
    // The high byte is cleared because a COLORREF passed to GDI must not carry the marker of a
    // system or special colour.
    return ColorToRGB(color) & 0x00FFFFFF;
}

int ScreenPixelsPerInch() {
    // Measured once per process and cached; 96 is used when the screen DC or the value is
    // unavailable.
    static int ppi = [] {
        HDC screen = GetDC(nullptr);
        int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen) ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return ppi;
}

// ---------------------------------------------------------------------------------------------
// TFont

namespace {

// Fonts of equal attributes share one handle, made on first use and kept while the program
// runs: a window's controls mostly carry their form's font, and every font made is a round to
// the system. A program uses a handful of distinct fonts.
HFONT SharedFont(const std::string& name, int height, int style, int charset, int pitch) {
    using Attributes = std::tuple<std::string, int, int, int, int>;
    // Handles in this map are never deleted, so TFont itself never frees a font handle.
    static std::map<Attributes, HFONT> fonts;
    const Attributes key{name, height, style, charset, pitch};
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    const BYTE pitchFamily = pitch == fpFixed      ? FIXED_PITCH
                             : pitch == fpVariable ? VARIABLE_PITCH
                                                   : DEFAULT_PITCH;
    HFONT font = CreateFontA(
        height, 0, 0, 0, (style & fsBold) ? FW_BOLD : FW_NORMAL, (style & fsItalic) != 0,
        (style & fsUnderline) != 0, (style & fsStrikeOut) != 0, static_cast<BYTE>(charset),
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchFamily, name.c_str());
    // A failed creation is not cached and gets the stock GUI font, so the same attributes are
    // tried again on the next call.
    if (!font) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts.emplace(key, font);
    return font;
}

}  // namespace

TFont::TFont() = default;

TFont::~TFont() = default;

void TFont::Changed() {
    // Only the handle pointer is dropped, since the shared handle stays valid in the cache;
    // OnChange lets a canvas deselect the font before a new one is fetched.
    handle_ = nullptr;
    if (OnChange) OnChange();
}

void TFont::SetName(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    Changed();
}

int TFont::Size() const {
    // Height is negative pixels of character height. At 96 ppi a height of -13 gives -MulDiv(-13,
    // 72, 96) = 10 points, since MulDiv rounds -9.75 to -10.
    return -MulDiv(height_, 72, ScreenPixelsPerInch());
}

void TFont::SetSize(int points) {
    // The inverse: 10 points at 96 ppi is -MulDiv(10, 96, 72) = -13, so sizes round-trip through
    // Size.
    SetHeight(-MulDiv(points, ScreenPixelsPerInch(), 72));
}

void TFont::SetHeight(int pixels) {
    if (pixels == height_) return;
    height_ = pixels;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    // Unknown bits are masked off. Unlike the other setters this one has no equality check, so it
    // always notifies OnChange.
    style_ = style & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
    Changed();
}

void TFont::SetCharset(int charset) {
    if (charset == charset_) return;
    charset_ = charset;
    Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
    if (pitch == pitch_) return;
    pitch_ = pitch;
    Changed();
}

bool TFont::SameAs(const TFont& other) const {
    return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
           style_ == other.style_ && charset_ == other.charset_ && pitch_ == other.pitch_;
}

void TFont::Assign(const TFont& other) {
    // Copying equal attributes is skipped so an attached canvas is not asked to reselect for
    // nothing.
    if (&other == this || SameAs(other)) return;
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    charset_ = other.charset_;
    pitch_ = other.pitch_;
    Changed();
}

namespace {
int CharsetFromValue(const PropertyValue& value) {
    // An integer charset is taken as the raw value; an identifier is matched case-insensitively
    // against the table, and anything else throws.
    if (value.kind == PropertyValue::Kind::Integer) return value.AsInt();
    static const struct {
        const char* name;
        int charset;
    } kCharsets[] = {
        {"ANSI_CHARSET", ANSI_CHARSET},
        {"DEFAULT_CHARSET", DEFAULT_CHARSET},
        {"SYMBOL_CHARSET", SYMBOL_CHARSET},
        {"OEM_CHARSET", OEM_CHARSET},
        {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET},
        {"RUSSIAN_CHARSET", RUSSIAN_CHARSET},
        {"GREEK_CHARSET", GREEK_CHARSET},
        {"TURKISH_CHARSET", TURKISH_CHARSET},
        {"BALTIC_CHARSET", BALTIC_CHARSET},
        {"MAC_CHARSET", MAC_CHARSET},
    };
    for (const auto& c : kCharsets)
        if (SameText(value.AsIdent(), c.name)) return c.charset;
    throw Exception("Invalid charset '" + value.text + "'");
}
}  // namespace

bool TFont::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "Name")) {
        SetName(value.AsString());
    } else if (SameText(name, "Size")) {
        SetSize(value.AsInt());
    } else if (SameText(name, "Height")) {
        SetHeight(value.AsInt());
    } else if (SameText(name, "Color")) {
        SetColor(ColorFromValue(value));
    } else if (SameText(name, "Style")) {
        SetStyle(value.AsSet({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}));
    } else if (SameText(name, "Charset")) {
        SetCharset(CharsetFromValue(value));
    } else if (SameText(name, "Pitch")) {
        SetPitch(static_cast<TFontPitch>(value.AsEnum({"fpDefault", "fpVariable", "fpFixed"})));
    } else {
        return false;
    }
    return true;
}

HFONT TFont::Handle() {
    if (!handle_) handle_ = SharedFont(name_, height_, style_, charset_, pitch_);
    return handle_;
}

// ---------------------------------------------------------------------------------------------
// TBrush and TPen: their GDI objects follow the current RGB value of a system colour.

TBrush::~TBrush() {
    if (handle_) DeleteObject(handle_);
}

// The handle is cleared and OnChange runs before deletion, so a canvas puts the DC's original
// brush back first; GDI does not delete an object still selected into a DC.
void TBrush::Release() {
    HBRUSH old = handle_;
    handle_ = nullptr;
    if (OnChange) OnChange();
    if (old) DeleteObject(old);
}

void TBrush::Changed() {
    Release();
}

void TBrush::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TBrush::Assign(const TBrush& other) {
    if (&other == this || (other.color_ == color_ && other.style_ == style_)) return;
    color_ = other.color_;
    style_ = other.style_;
    Changed();
}

bool TBrush::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "Color")) {
        SetColor(ColorFromValue(value));
    } else if (SameText(name, "Style")) {
        SetStyle(static_cast<TBrushStyle>(value.AsEnum({"bsSolid", "bsClear"})));
    } else {
        return false;
    }
    return true;
}

HBRUSH TBrush::Handle() {
    // A clear brush uses the stock hollow brush, which must not be deleted, so any own brush is
    // released and handle_ stays empty.
    if (style_ == bsClear) {
        if (handle_) Release();
        return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    }
    COLORREF rgb = ColorToColorRef(color_);
    // handleRgb_ records the RGB the brush was made with, so a system colour whose RGB changed
    // gets a new brush on the next call.
    if (handle_ && rgb != handleRgb_) Release();
    if (!handle_) {
        handle_ = CreateSolidBrush(rgb);
        handleRgb_ = rgb;
    }
    return handle_;
}

TPen::~TPen() {
    if (handle_) DeleteObject(handle_);
}

// Same order as TBrush::Release: OnChange deselects the pen from any canvas before it is deleted.
void TPen::Release() {
    HPEN old = handle_;
    handle_ = nullptr;
    if (OnChange) OnChange();
    if (old) DeleteObject(old);
}

void TPen::Changed() {
    Release();
}

void TPen::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void TPen::SetWidth(int width) {
    if (width == width_) return;
    width_ = width;
    Changed();
}

void TPen::SetStyle(TPenStyle style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TPen::Assign(const TPen& other) {
    if (&other == this ||
        (other.color_ == color_ && other.width_ == width_ && other.style_ == style_))
        return;
    color_ = other.color_;
    width_ = other.width_;
    style_ = other.style_;
    Changed();
}

bool TPen::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "Color")) {
        SetColor(ColorFromValue(value));
    } else if (SameText(name, "Width")) {
        SetWidth(value.AsInt());
    } else if (SameText(name, "Style")) {
        SetStyle(
            static_cast<TPenStyle>(value.AsEnum({"psSolid", "psDash", "psDot", "psDashDot",
                                                 "psDashDotDot", "psClear", "psInsideFrame"})));
    } else {
        return false;
    }
    return true;
}

HPEN TPen::Handle() {
    COLORREF rgb = ColorToColorRef(color_);
    if (handle_ && rgb != handleRgb_) Release();
    if (!handle_) {
        // Indexed by TPenStyle in the same order as the names SetProperty accepts, so psClear maps
        // to PS_NULL.
        static const int kStyles[] = {PS_SOLID,      PS_DASH, PS_DOT,        PS_DASHDOT,
                                      PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
        handle_ = CreatePen(kStyles[style_], width_, rgb);
        handleRgb_ = rgb;
    }
    return handle_;
}

// ---------------------------------------------------------------------------------------------
// TCanvas

TCanvas::TCanvas() {
    // A changed object must leave the context before its GDI object is deleted.
    font_.OnChange = [this] {
        if (dc_ && selectedFont_) {
            SelectObject(dc_, originalFont_);
            selectedFont_ = nullptr;
        }
    };
    brush_.OnChange = [this] {
        if (dc_ && selectedBrush_) {
            SelectObject(dc_, originalBrush_);
            selectedBrush_ = nullptr;
        }
    };
    pen_.OnChange = [this] {
        if (dc_ && selectedPen_) {
            SelectObject(dc_, originalPen_);
            selectedPen_ = nullptr;
        }
    };
    font_.SetColor(clBlack);
}

TCanvas::TCanvas(HDC dc) : TCanvas() {
    SetHandle(dc);
}

TCanvas::~TCanvas() {
    Deselect();
}

void TCanvas::Deselect() {
    // Without a DC nothing was selected. Otherwise each selected slot gets its original object
    // back and all are marked unselected.
    if (!dc_) return;
    if (selectedFont_) SelectObject(dc_, originalFont_);
    if (selectedBrush_) SelectObject(dc_, originalBrush_);
    if (selectedPen_) SelectObject(dc_, originalPen_);
    selectedFont_ = nullptr;
    selectedBrush_ = nullptr;
    selectedPen_ = nullptr;
}

HDC TCanvas::Handle() {
    // A canvas without a DC asks CreateHandle for one; Handle can still return null, and every
    // drawing call checks for that.
    if (!dc_) CreateHandle();
    return dc_;
}

void TCanvas::SetHandle(HDC dc) {
    if (dc == dc_) return;
    // Objects are deselected from the old DC before switching, so that DC is left with its
    // original objects.
    Deselect();
    dc_ = dc;
}

void TCanvas::RequireFont() {
    HDC dc = Handle();
    if (!dc) return;
    HFONT font = font_.Handle();
    if (selectedFont_ != font) {
        HGDIOBJ previous = SelectObject(dc, font);
        // The original is saved only when nothing of ours was selected, so swapping between our
        // own fonts keeps the DC's real original for Deselect.
        if (!selectedFont_) originalFont_ = previous;
        selectedFont_ = font;
    }
    // Text colour is set on every call because other code may have changed it in the shared DC.
    SetTextColor(dc, ColorToColorRef(font_.Color()));
}

void TCanvas::RequireBrush() {
    HDC dc = Handle();
    if (!dc) return;
    HBRUSH brush = brush_.Handle();
    if (selectedBrush_ != brush) {
        HGDIOBJ previous = SelectObject(dc, brush);
        if (!selectedBrush_) originalBrush_ = previous;
        selectedBrush_ = brush;
    }
    // A clear brush makes text and hatch backgrounds transparent; a solid one paints them in the
    // brush colour.
    if (brush_.Style() == bsClear) {
        SetBkMode(dc, TRANSPARENT);
    } else {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, ColorToColorRef(brush_.Color()));
    }
}

void TCanvas::RequirePen() {
    HDC dc = Handle();
    if (!dc) return;
    HPEN pen = pen_.Handle();
    if (selectedPen_ != pen) {
        HGDIOBJ previous = SelectObject(dc, pen);
        if (!selectedPen_) originalPen_ = previous;
        selectedPen_ = pen;
    }
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    RequireFont();
    RequireBrush();
    if (HDC dc = Handle()) ::TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
}

void TCanvas::TextRect(const RECT& rect, int x, int y, const std::string& text) {
    RequireFont();
    RequireBrush();
    UINT options = ETO_CLIPPED;
    // ETO_OPAQUE fills the whole rectangle with the background colour that RequireBrush set, so a
    // solid brush erases what was there; a clear brush only clips.
    if (brush_.Style() != bsClear) options |= ETO_OPAQUE;
    if (HDC dc = Handle())
        ExtTextOutA(dc, x, y, options, &rect, text.data(), static_cast<UINT>(text.size()), nullptr);
}

SIZE TCanvas::TextExtent(const std::string& text) {
    SIZE size{0, 0};
    RequireFont();
    if (HDC dc = Handle())
        GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

int TCanvas::DrawText(const std::string& text, RECT& rect, UINT flags) {
    RequireFont();
    RequireBrush();
    HDC dc = Handle();
    if (!dc) return 0;
    return ::DrawTextA(dc, text.data(), static_cast<int>(text.size()), &rect, flags);
}

void TCanvas::FillRect(const RECT& rect) {
    // A clear brush fills nothing. This also keeps the stock hollow brush out of ::FillRect.
    if (brush_.Style() == bsClear) return;
    if (HDC dc = Handle()) ::FillRect(dc, &rect, brush_.Handle());
}

void TCanvas::FrameRect(const RECT& rect) {
    if (HDC dc = Handle()) ::FrameRect(dc, &rect, brush_.Handle());
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    RequirePen();
    RequireBrush();
    if (HDC dc = Handle()) ::Rectangle(dc, left, top, right, bottom);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                        int cornerHeight) {
    RequirePen();
    RequireBrush();
    if (HDC dc = Handle()) ::RoundRect(dc, left, top, right, bottom, cornerWidth, cornerHeight);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    RequirePen();
    RequireBrush();
    if (HDC dc = Handle()) ::Ellipse(dc, left, top, right, bottom);
}

void TCanvas::MoveTo(int x, int y) {
    if (HDC dc = Handle()) MoveToEx(dc, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
    RequirePen();
    if (HDC dc = Handle()) ::LineTo(dc, x, y);
}

void TCanvas::Polyline(const std::vector<POINT>& points) {
    // An empty list draws nothing and selects nothing.
    if (points.empty()) return;
    RequirePen();
    if (HDC dc = Handle()) ::Polyline(dc, points.data(), static_cast<int>(points.size()));
}

void TCanvas::Polygon(const std::vector<POINT>& points) {
    if (points.empty()) return;
    RequirePen();
    RequireBrush();
    if (HDC dc = Handle()) ::Polygon(dc, points.data(), static_cast<int>(points.size()));
}

TColor TCanvas::Pixel(int x, int y) {
    HDC dc = Handle();
    if (!dc) return clNone;
    COLORREF c = GetPixel(dc, x, y);
    // GetPixel returns CLR_INVALID for a point outside the clipping region; that becomes clNone.
    return c == CLR_INVALID ? clNone : static_cast<TColor>(c);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    if (HDC dc = Handle()) ::SetPixel(dc, x, y, ColorToColorRef(color));
}

void TCanvas::Draw(int x, int y, TBitmap& bitmap) {
    if (bitmap.Empty()) return;
    // Drawing at natural size goes through StretchDraw with a rectangle of the bitmap's own size,
    // which then picks a plain copy.
    StretchDraw(Bounds(x, y, bitmap.Width(), bitmap.Height()), bitmap);
}

void TCanvas::StretchDraw(const RECT& rect, TBitmap& bitmap) {
    HDC dc = Handle();
    if (!dc || bitmap.Empty()) return;
    HDC source = bitmap.Canvas().Handle();
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // A bitmap with alpha is blended with per-pixel alpha, which expects premultiplied pixels. An
    // opaque one of the same size is copied 1:1, and anything else is stretched.
    if (bitmap.HasAlpha()) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, rect.left, rect.top, w, h, source, 0, 0, bitmap.Width(), bitmap.Height(),
                   blend);
    } else if (w == bitmap.Width() && h == bitmap.Height()) {
        BitBlt(dc, rect.left, rect.top, w, h, source, 0, 0, SRCCOPY);
    } else {
        // COLORONCOLOR drops rows and columns when shrinking instead of blending them.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, rect.left, rect.top, w, h, source, 0, 0, bitmap.Width(), bitmap.Height(),
                   SRCCOPY);
    }
}

void TCanvas::DrawTransparent(int x, int y, TBitmap& bitmap, TColor transparentColor) {
    HDC dc = Handle();
    if (!dc || bitmap.Empty()) return;
    // Pixels equal to transparentColor are left out, so the destination shows through there.
    TransparentBlt(dc, x, y, bitmap.Width(), bitmap.Height(), bitmap.Canvas().Handle(), 0, 0,
                   bitmap.Width(), bitmap.Height(), ColorToColorRef(transparentColor));
}

void TCanvas::CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect) {
    HDC dc = Handle();
    HDC from = source.Handle();
    if (!dc || !from) return;
    // Copies the source rectangle scaled to fit the destination rectangle.
    StretchBlt(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, from,
               sourceRect.left, sourceRect.top, sourceRect.right - sourceRect.left,
               sourceRect.bottom - sourceRect.top, SRCCOPY);
}

// ---------------------------------------------------------------------------------------------
// TBitmap

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) {
    SetSize(width, height);
}

TBitmap::~TBitmap() {
    // Release frees the canvas, memory DC, DIB section and any encoded data.
    Release();
}

void TBitmap::Release() {
    // The canvas goes first: its destructor deselects its objects from dc_ while dc_ still exists.
    canvas_.reset();
    if (dc_) {
        // The DIB is swapped out of the memory DC before the DC and bitmap are deleted, because a
        // bitmap selected into a DC cannot be deleted.
        SelectObject(dc_, originalBitmap_);
        DeleteDC(dc_);
        dc_ = nullptr;
    }
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    bits_ = nullptr;
    width_ = height_ = 0;
    hasAlpha_ = false;
    encoded_.clear();
}

void TBitmap::Allocate(int width, int height) {
    Release();
    // A zero or negative size leaves the bitmap empty after Release rather than failing.
    if (width <= 0 || height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top, so ScanLine(y) and the y * width_ offsets address
    // rows from the top down.
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_) throw Exception("Out of system resources");
    bits_ = static_cast<uint32_t*>(bits);
    width_ = width;
    height_ = height;
}

void TBitmap::SetSize(int width, int height) {
    Allocate(width, height);
    // Every 32-bit pixel is set to all bits one, which in this BGRA layout is opaque white.
    if (bits_) std::fill(bits_, bits_ + static_cast<size_t>(width_) * height_, 0xFFFFFFFFu);
}

TCanvas& TBitmap::Canvas() {
    DecodePending();
    // The memory DC and canvas are made on first use. For an empty bitmap the canvas has no DC of
    // its own.
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>();
        if (bitmap_) {
            dc_ = CreateCompatibleDC(nullptr);
            originalBitmap_ = SelectObject(dc_, bitmap_);
            canvas_->SetHandle(dc_);
        }
    }
    return *canvas_;
}

TColor TBitmap::Pixel(int x, int y) const {
    DecodePending();
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return clNone;
    // GdiFlush makes GDI finish pending drawing into the DIB before its memory is read directly.
    GdiFlush();
    uint32_t v = bits_[static_cast<size_t>(y) * width_ + x];
    // Pixels are stored B, G, R from the low byte up; alpha is ignored when reading.
    return RGBColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    DecodePending();
    if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    GdiFlush();
    TColor rgb = ColorToRGB(color);
    // Written pixels always get full alpha, whatever was there before.
    bits_[static_cast<size_t>(y) * width_ + x] =
        0xFF000000u | (static_cast<uint32_t>(RedOf(rgb)) << 16) |
        (static_cast<uint32_t>(GreenOf(rgb)) << 8) | static_cast<uint32_t>(BlueOf(rgb));
}

uint32_t* TBitmap::ScanLine(int y) {
    DecodePending();
    if (!bits_ || y < 0 || y >= height_) return nullptr;
    GdiFlush();
    // The returned row holds width_ pixels and stays valid until the bitmap is reallocated or
    // released.
    return bits_ + static_cast<size_t>(y) * width_;
}

void TBitmap::Assign(TBitmap& other) {
    if (&other == this) return;
    // An undecoded source shares its encoded data as a copy and is not decoded here.
    if (!other.Decoded()) {
        Release();
        encoded_ = other.encoded_;
        return;
    }
    // Allocate releases this bitmap first; an empty source leaves this one empty too.
    Allocate(other.width_, other.height_);
    if (bits_) {
        GdiFlush();
        std::memcpy(bits_, other.bits_, static_cast<size_t>(width_) * height_ * 4);
    }
    hasAlpha_ = other.hasAlpha_;
}

// COM for WIC, initialised once per thread that decodes or encodes; the factory is made once, as
// making it costs as much as decoding a small picture.
IWICImagingFactory& ImagingFactory() {
    // COM is initialised once per thread, because WIC objects are used from the calling thread.
    static thread_local bool comReady = false;
    if (!comReady) {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // harmless when the thread has COM
        comReady = true;
    }
    // The factory is made once for the process, on whichever thread asks first.
    static IWICImagingFactory* const factory = [] {
        IWICImagingFactory* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWICImagingFactory, reinterpret_cast<void**>(&made))))
            made = nullptr;
        return made;  // kept for the whole run
    }();
    // Callers get an exception instead of a null factory when WIC cannot be created.
    if (!factory) throw Exception("The imaging component is not available");
    return *factory;
}

namespace {

// The decoder class of a picture of a known format, by its first bytes; nullptr for others.
const CLSID* DecoderOf(const void* data, size_t size) {
    static const struct {
        std::string signature;
        const CLSID* decoder;
    } kFormats[] = {{"BM", &CLSID_WICBmpDecoder},
                    {std::string("\x89PNG\r\n\x1a\n", 8), &CLSID_WICPngDecoder},
                    {"GIF87a", &CLSID_WICGifDecoder},
                    {"GIF89a", &CLSID_WICGifDecoder},
                    {"\xFF\xD8\xFF", &CLSID_WICJpegDecoder},
                    {std::string("\0\0\1\0", 4), &CLSID_WICIcoDecoder},
                    {std::string("II*\0", 4), &CLSID_WICTiffDecoder},
                    {std::string("MM\0*", 4), &CLSID_WICTiffDecoder}};
    // Compares the leading bytes with each signature in turn; a null or too-short buffer matches
    // nothing.
    for (const auto& format : kFormats)
        if (data && size >= format.signature.size() &&
            std::memcmp(data, format.signature.data(), format.signature.size()) == 0)
            return format.decoder;
    return nullptr;
}

}  // namespace

bool KnownPictureFormat(const std::string& data) {
    return DecoderOf(data.data(), data.size()) != nullptr;
}

HRESULT CreatePictureDecoder(IWICStream* stream, const void* data, size_t size,
                             IWICBitmapDecoder** decoder) {
    *decoder = nullptr;
    IWICImagingFactory& factory = ImagingFactory();  // and COM on this thread
    // A recognised format gets its decoder directly, skipping the factory's probing of every
    // installed decoder.
    if (const CLSID* known = DecoderOf(data, size)) {
        IWICBitmapDecoder* made = nullptr;
        if (SUCCEEDED(CoCreateInstance(*known, nullptr, CLSCTX_INPROC_SERVER, IID_IWICBitmapDecoder,
                                       reinterpret_cast<void**>(&made)))) {
            if (SUCCEEDED(made->Initialize(stream, WICDecodeMetadataCacheOnLoad))) {
                *decoder = made;
                return S_OK;
            }
            made->Release();
        }
        const LARGE_INTEGER start{};
        // A failed Initialize may have moved the stream, so it is rewound before the factory
        // probes it from the start.
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
    }
    return factory.CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnLoad, decoder);
}

namespace {

template <class T>
struct ComPtr {
    // Releases the interface when it goes out of scope, including when an exception leaves the
    // function.
    T* p = nullptr;
    ~ComPtr() {
        if (p) p->Release();
    }
    // Yields the address of the raw pointer, so &ptr can be passed straight to calls that return
    // an interface through a T**.
    T** operator&() { return &p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

}  // namespace

void TBitmap::LoadFromMemory(const void* data, size_t size) {
    // Empty input and sizes too large for the DWORD stream length are rejected up front.
    if (!data || size == 0 || size > 0x7FFFFFFF) throw Exception("Invalid picture data");
    // The program's own decoder is tried first, and WIC is used only when it declines the data.
    if (std::optional<DecodedPicture> own = DecodeOwnPicture(data, size)) {
        Allocate(own->width, own->height);
        std::memcpy(bits_, own->pixels.data(), own->pixels.size() * sizeof(uint32_t));
        hasAlpha_ = std::any_of(own->pixels.begin(), own->pixels.end(),
                                [](uint32_t pixel) { return (pixel >> 24) != 0xFF; });
        return;
    }
    IWICImagingFactory* factory = &ImagingFactory();
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT w = 0, h = 0;
    // Any failing step, a zero size, or a side above kLargestPictureSide throws before Allocate,
    // so the previous picture stays intact on those failures.
    if (FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)),
                                            static_cast<DWORD>(size))) ||
        FAILED(CreatePictureDecoder(stream.p, data, size, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&w, &h)) || w == 0 ||
        h == 0 || w > kLargestPictureSide || h > kLargestPictureSide ||
        FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        throw Exception("Unsupported or damaged picture");
    Allocate(static_cast<int>(w), static_cast<int>(h));
    // Pixels are copied in premultiplied BGRA with a stride of w * 4 bytes. A failure here has
    // already released the old picture, so the bitmap is left empty.
    if (FAILED(converter->CopyPixels(nullptr, w * 4, w * h * 4, reinterpret_cast<BYTE*>(bits_)))) {
        Release();
        throw Exception("Unsupported or damaged picture");
    }
    hasAlpha_ = false;
    // hasAlpha_ becomes true at the first pixel that is not fully opaque, and the scan stops
    // there.
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n && !hasAlpha_; ++i)
        hasAlpha_ = (bits_[i] >> 24) != 0xFF;
}

void TBitmap::LoadFromFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw Exception("Cannot open file \"" + path + "\"");
    std::string data;
    LARGE_INTEGER size{};
    // Empty files and files of 64 MiB or more are refused before any reading.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (64 << 20);
    if (ok) {
        data.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // A short read counts as failure, so a truncated file is never decoded.
        ok = ReadFile(file, &data[0], static_cast<DWORD>(data.size()), &read, nullptr) &&
             read == data.size();
    }
    CloseHandle(file);
    if (!ok) throw Exception("Cannot read file \"" + path + "\"");
    LoadFromMemory(data.data(), data.size());
}

void TBitmap::LoadEncoded(std::string data) {
    // Only recognised formats are kept encoded. Others are decoded now, so bad data throws from
    // this call.
    if (!KnownPictureFormat(data) || data.size() > 0x7FFFFFFF) {
        LoadFromMemory(data.data(), data.size());
        return;
    }
    Release();
    encoded_ = std::move(data);
}

void TBitmap::DecodeEncoded() {
    // The data is moved out first because LoadFromMemory's Allocate calls Release, which clears
    // encoded_; the local copy keeps the bytes alive while they are decoded.
    std::string data = std::move(encoded_);
    encoded_.clear();
    try {
        LoadFromMemory(data.data(), data.size());
    } catch (const Exception&) {
        // A failed decode leaves an empty bitmap instead of throwing.
        Release();
    }
}

void TBitmap::LoadFromResourceName(const std::string& name) {
    LoadEncoded(ResourceData(name));
}

void TBitmap::SaveToPng(const std::string& path) const {
    if (Empty()) throw Exception("Cannot save an empty picture");
    // GdiFlush makes pending GDI drawing reach the pixels before they are copied.
    GdiFlush();
    // Rows of B, G, R bytes: the alpha that GDI drawing leaves in a DIB section means nothing.
    std::vector<BYTE> rows(static_cast<size_t>(width_) * height_ * 3);
    for (size_t i = 0, n = static_cast<size_t>(width_) * height_; i < n; ++i) {
        rows[i * 3] = static_cast<BYTE>(bits_[i]);
        rows[i * 3 + 1] = static_cast<BYTE>(bits_[i] >> 8);
        rows[i * 3 + 2] = static_cast<BYTE>(bits_[i] >> 16);
    }
    std::wstring widePath(path.size() + 1, L'\0');
    int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &widePath[0],
                                static_cast<int>(widePath.size()));
    // The converted length counts the terminating null, which is trimmed; a failed conversion
    // leaves an empty path, which makes opening the stream fail.
    widePath.resize(n > 0 ? n - 1 : 0);

    IWICImagingFactory* factory = &ImagingFactory();
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    bool ok = SUCCEEDED(factory->CreateStream(&stream)) &&
              SUCCEEDED(stream->InitializeFromFilename(widePath.c_str(), GENERIC_WRITE)) &&
              SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
              SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
              SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
              SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(width_, height_)) &&
              SUCCEEDED(frame->SetPixelFormat(&format)) &&
              IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
              SUCCEEDED(frame->WritePixels(height_, width_ * 3, static_cast<UINT>(rows.size()),
                                           rows.data())) &&
              SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    // Any failed step throws one exception naming the path.
    if (!ok) throw Exception("Cannot write picture \"" + path + "\"");
}

void CaptureWindow(HWND window, TBitmap& into) {
    RECT client{};
    GetClientRect(window, &client);
    // The bitmap takes the client size; a minimized or zero-sized window leaves it empty and
    // nothing is copied.
    into.SetSize(client.right, client.bottom);
    if (into.Empty()) return;
    // Pending painting is done first so the copy shows the window's current content.
    UpdateWindow(window);
    HDC dc = GetDC(window);
    BitBlt(into.Canvas().Handle(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
}

}  // namespace gui
