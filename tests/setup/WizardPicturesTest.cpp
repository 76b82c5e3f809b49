// Pictures of all twelve pages as a user sees them, for people to look at, with a few checks that
// the header and the page are really on screen.
#include <windows.h>

#include <algorithm>

#include "Graphics.h"
#include "MakerSite.h"
#include "NameRules.h"
#include "WindowDriver.h"
#include "WindowTestSupport.h"
#include "WizardTestSupport.h"

namespace {

using testing_support::Click;
using wizard_test::Ini;
using wizard_test::WizardTest;

const char* const kPageNames[] = {"welcome",   "license",  "location",  "type",
                                  "folder",    "summary",  "install",   "finished",
                                  "unwelcome", "feedback", "uninstall", "unfinished"};

// The widest line the label draws its caption in.
int TextWidth(gui::TLabel& label) {
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, label.Font().Handle());
    RECT area{0, 0, label.Width(), 0};
    const std::string text = label.Caption();
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area,
              label.TextFlags() | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return area.right - area.left;
}

class WizardPictures : public WizardTest {
protected:
    // `name` follows the page's own in the picture's file name when given.
    void Picture(const std::string& name = std::string()) {
        testing_support::Pump(150);
        gui::TBitmap picture;
        gui::CaptureWindow(form_->Handle(), picture);
        ASSERT_EQ(picture.Width(), 504);
        ASSERT_EQ(picture.Height(), 345);
        const int page = Page();
        testing_support::SavePicture(
            picture, "setup_page_" + std::to_string(page / 10) + std::to_string(page % 10) + "_" +
                         kPageNames[page] + (name.empty() ? "" : "_" + name));
        // The window's colour around the pages and the gradient's white end in the header.
        EXPECT_EQ(picture.Pixel(500, 320), gui::TColor(14608365));
        EXPECT_EQ(picture.Pixel(430, 2), gui::clWhite);
    }
    // Next as the user presses it, with a picture of the page it leads to.
    void NextAndPicture() {
        Press(*form_->Button2);
        Picture();
    }
    // The pages the roads pass through inside one click are shown as they look while the road
    // works, before it moves on.
    void PictureOfRoadPage(int page) {
        const int before = Page();
        form_->Notebook1->SetPageIndex(page);
        Picture();
        form_->Notebook1->SetPageIndex(before);
        form_->Button2->SetEnabled(true);
    }
};

TEST_F(WizardPictures, EveryPageOfBothRoads) {
    StartWith({"progname=zembly SMS", "company=Tarnwick", "version=2.00", "file=zemblySMS.exe",
               "[Sounds]", "file=*.wav,sounds", "[Documentation]", "file=*.txt"});
    Picture();
    NextAndPicture();
    Click(*form_->CheckBox1);
    NextAndPicture();
    NextAndPicture();  // the missing folder's question is answered Yes
    Click(*form_->RadioButton3);
    Click(*form_->CheckBox3);
    NextAndPicture();
    NextAndPicture();
    PictureOfRoadPage(6);
    NextAndPicture();
    ASSERT_EQ(Page(), 7);
    form_->Free();
    form_ = nullptr;

    const std::string installed = MakeFolder("Tarnwick\\zembly SMS");
    Write(installed + "\\setup.ini",
          Ini({"progname=zembly SMS", "company=Tarnwick", "version=2.00", "feedback=1"}));
    Start("/uninstall: 1," + installed);
    Picture();
    form_->Memo2->SetText("The program did everything I needed.\r\nThank you!");
    NextAndPicture();
    PictureOfRoadPage(10);
    NextAndPicture();
    ASSERT_EQ(Page(), 11);
}

// The built-in web address, and the longest install folder and menu name the pages accept, fit
// where they are shown.
TEST_F(WizardPictures, LongValuesAndTheBuiltInAddressFit) {
    StartWith({"progname=zembly SMS", "version=2.00", "file=zemblySMS.exe"});
    _putenv_s("ZEMBLY_MAKER_HOST", "");
    form_->ShowWebAddress(setup::MakerWebLabel());
    _putenv_s("ZEMBLY_MAKER_HOST", standIn_.Host().c_str());
    EXPECT_EQ(form_->RxLabel1->Caption(), "www.tarnwick.example");
    EXPECT_LE(form_->RxLabel1->Left() + form_->RxLabel1->Width(), form_->ClientWidth() - 4);

    // One name of the folder is wider than the summary's column on its own.
    std::string folder = "C:\\Program Files\\Tarnwick Software Distribution\\Products and Tools\\";
    folder += std::string(setup::kMaxInstallFolder - folder.size(), 'W');
    const std::string menu = std::string(setup::kMaxProgramMenuName - 10, 'M') + " Messenger";
    Press(*form_->Button2);
    Click(*form_->CheckBox1);
    Press(*form_->Button2);
    form_->DirectoryEdit1->SetText(folder);
    Press(*form_->Button2);
    form_->Edit1->SetText(menu);
    Press(*form_->Button2);
    ASSERT_EQ(Page(), 5);
    Picture("long_values");
    // All of each value shows: the lines the labels wrap it into are no wider than the labels.
    for (gui::TLabel* label : {form_->Label11, form_->Label21}) {
        std::string shown = label->Caption();
        shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
        EXPECT_EQ(shown, label == form_->Label11 ? folder : menu);
        EXPECT_LE(TextWidth(*label), label->Width()) << label->Caption();
    }
    // Each value ends above the next row, and the last row inside the page.
    const auto bottom = [](gui::TControl* control) { return control->Top() + control->Height(); };
    EXPECT_LT(bottom(form_->Label11), form_->Label20->Top());
    EXPECT_LT(bottom(form_->Label21), form_->Label22->Top());
    EXPECT_LE(bottom(form_->Label22), form_->Notebook1->Height());
}

}  // namespace
