// One form described with every standard control, driven with the messages the system sends
// when the user types and clicks.
#include <windows.h>

#include <gtest/gtest.h>
// (the common controls need the types of windows.h first)
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "Buttons.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Form.h"
#include "GuiClasses.h"
#include "ImageList.h"
#include "ListControls.h"
#include "ListView.h"
#include "Pages.h"
#include "Resources.h"
#include "StdCtrls.h"
#include "TestPictures.h"
#include "WindowDriver.h"
#include "WindowTestSupport.h"

namespace {

using namespace gui;
using controls_test::Pixels;
using namespace testing_support;

// The tests depend on these settings: Edit1 MaxLength 30 and MaskEdit1 18, Memo1 with one line and
// a vertical scroll bar, ListBox2 sorted, ComboBox2 on item 1, ProgressBar1 at 3 of 10 stepping by
// 4, Label2 right-justified within 200..300, and ListView1 with a bold font of height -19 and
// ImageList1 as its small images. Each object name matches a GUI_CONTROLS field, and each On...
// value matches a GUI_HANDLERS method.
const char kDescription[] = R"(object ControlsForm: TControlsForm
  Left = 20
  Top = 20
  BorderStyle = bsSingle
  Caption = 'Controls'
  ClientWidth = 640
  ClientHeight = 400
  Color = clBtnFace
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = 'Name:'
    Color = clYellow
  end
  object Label2: TLabel
    Left = 200
    Top = 8
    Width = 100
    Alignment = taRightJustify
    Caption = '###'
  end
  object Label3: TLabel
    Left = 0
    Top = 0
    Caption = 'curDir'
    Visible = False
  end
  object Label5: TLabel
    Left = 300
    Top = 30
    Width = 110
    WordWrap = True
    Caption = 'A caption long enough to need three or more lines here'
  end
  object Edit1: TEdit
    Left = 8
    Top = 30
    Width = 150
    Height = 21
    MaxLength = 30
    OnChange = Edit1Change
  end
  object MaskEdit1: TMaskEdit
    Left = 170
    Top = 30
    Width = 120
    Height = 21
    MaxLength = 18
    PasswordChar = '*'
  end
  object Memo1: TMemo
    Left = 8
    Top = 60
    Width = 280
    Height = 80
    Lines.Strings = (
      'first line')
    ScrollBars = ssVertical
    OnKeyPress = Memo1KeyPress
    OnKeyUp = Memo1KeyUp
  end
  object Button1: TButton
    Left = 300
    Top = 100
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    OnClick = Button1Click
  end
  object BitBtn1: TBitBtn
    Left = 300
    Top = 130
    Width = 100
    Height = 30
    Caption = 'Add'
    Glyph = 'glyph.bmp'
    Hint = 'Reset File Association'
    ShowHint = True
    OnClick = BitBtn1Click
  end
  object CheckBox1: TCheckBox
    Left = 8
    Top = 150
    Width = 150
    Height = 17
    Caption = 'Logon Automatically'
    Checked = True
    OnClick = CheckBox1Click
  end
  object RadioButton1: TRadioButton
    Left = 170
    Top = 150
    Width = 120
    Height = 17
    Caption = 'Service'
    Checked = True
    OnClick = RadioClick
    OnEnter = RadioEnter
  end
  object RadioButton2: TRadioButton
    Left = 170
    Top = 170
    Width = 120
    Height = 17
    Caption = 'Gateway'
    OnClick = RadioClick
    OnEnter = RadioEnter
  end
  object ComboBox1: TComboBox
    Left = 8
    Top = 195
    Width = 150
    Text = 'https://'
    Items.Strings = (
      'https://'
      'http://')
    OnKeyUp = ComboKeyUp
  end
  object ComboBox2: TComboBox
    Left = 170
    Top = 195
    Width = 100
    Style = csDropDownList
    Items.Strings = (
      'a'
      'b'
      'c')
    ItemIndex = 1
  end
  object ListBox1: TListBox
    Left = 0
    Top = 0
    Visible = False
  end
  object ListBox2: TListBox
    Left = 8
    Top = 225
    Width = 120
    Height = 60
    Sorted = True
    Items.Strings = (
      'pear'
      'apple'
      'Banana')
    OnClick = ListBox2Click
  end
  object ListView1: TListView
    Left = 140
    Top = 225
    Width = 200
    Height = 110
    ViewStyle = vsList
    RowSelect = True
    MultiSelect = True
    SmallImages = ImageList1
    Font.Height = -19
    Font.Style = [fsBold]
    OnClick = ListView1Click
    OnDblClick = ListView1DblClick
    OnSelectItem = ListView1SelectItem
  end
  object Panel1: TPanel
    Left = 420
    Top = 8
    Width = 210
    Height = 100
    BevelInner = bvLowered
    Color = clTeal
    object Label4: TLabel
      Left = 8
      Top = 8
      Caption = 'On panel'
      Transparent = True
    end
    object Button2: TButton
      Left = 8
      Top = 60
      Width = 75
      Height = 25
      Caption = 'Inside'
    end
    object Image2: TImage
      Left = 120
      Top = 20
      Width = 64
      Height = 48
      Picture = 'quarters.bmp'
      Stretch = True
      OnClick = ImageClick
      OnMouseDown = ImageMouseDown
      OnMouseMove = ImageMouseMove
      OnMouseUp = ImageMouseUp
    end
  end
  object Image1: TImage
    Left = 420
    Top = 120
    Width = 64
    Height = 48
    Picture = 'quarters.png'
    Stretch = True
  end
  object Notebook1: TNotebook
    Left = 350
    Top = 225
    Width = 140
    Height = 110
    PageIndex = 0
    OnPageChanged = Notebook1PageChanged
    object TPage
      Left = 0
      Top = 0
      Caption = 'Welcome'
      object CheckBox2: TCheckBox
        Left = 8
        Top = 8
        Width = 100
        Height = 17
        Caption = 'Required'
      end
    end
    object TPage
      Left = 0
      Top = 0
      Caption = 'License'
      object Memo2: TMemo
        Left = 0
        Top = 0
        Width = 140
        Height = 110
        ReadOnly = True
      end
    end
  end
  object TabbedNotebook1: TTabbedNotebook
    Left = 500
    Top = 225
    Width = 130
    Height = 110
    object TTabPage
      Caption = 'General'
      object Edit4: TEdit
        Left = 4
        Top = 4
        Width = 100
      end
    end
    object TTabPage
      Caption = 'Sounds'
      object Edit5: TEdit
        Left = 4
        Top = 4
        Width = 100
      end
    end
  end
  object ProgressBar1: TProgressBar
    Left = 8
    Top = 350
    Width = 300
    Height = 16
    Max = 10
    Position = 3
    Step = 4
  end
  object ImageList1: TImageList
    Width = 35
    Height = 30
  end
end
)";

// Visible as far as the window and its parents on the form go, whether or not the form itself
// is on screen.
bool Shown(HWND window) {
    // Walks from the window up through its parents. The first window without WS_CHILD, the
    // top-level form, ends the walk as shown, so the form's own visibility never counts. Any child
    // on the way without WS_VISIBLE gives false.
    for (HWND w = window; w; w = GetParent(w)) {
        LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
        if (!(style & WS_CHILD)) return true;
        if (!(style & WS_VISIBLE)) return false;
    }
    return true;
}

// Opaque ARGB colours for the test pictures: the glyph's magenta background and red square, and
// the four quarters of the images.
const uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kYellow = 0xFFFFFF00,
               kMagenta = 0xFFFF00FF;

// The template of every form unit: control fields and handler methods declared once, bound by
// name in the constructor before the description is read.
class ControlsForm : public TForm {
public:
    ControlsForm() : TForm(nullptr, "TControlsForm") {
        GUI_CONTROLS(BitBtn1, Button1, Button2, CheckBox1, CheckBox2, ComboBox1, ComboBox2, Edit1,
                     Edit4, Edit5, Image1, Image2, ImageList1, Label1, Label2, Label3, Label4,
                     Label5, ListBox1, ListBox2, ListView1, MaskEdit1, Memo1, Memo2, Notebook1,
                     Panel1, ProgressBar1, RadioButton1, RadioButton2, TabbedNotebook1);
        GUI_HANDLERS(Edit1Change, Memo1KeyPress, Memo1KeyUp, ComboKeyUp, Button1Click, BitBtn1Click,
                     CheckBox1Click, RadioClick, RadioEnter, ListBox2Click, ListView1Click,
                     ListView1DblClick, ListView1SelectItem, Notebook1PageChanged, ImageClick,
                     ImageMouseDown, ImageMouseMove, ImageMouseUp);
        // Creates the controls and applies their properties. No handler runs for settings such as
        // Checked, as the check box test expects.
        LoadFromDescription(kDescription);
    }

    TBitBtn* BitBtn1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TComboBox* ComboBox2 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit4 = nullptr;
    TEdit* Edit5 = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImageList* ImageList1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TListBox* ListBox1 = nullptr;
    TListBox* ListBox2 = nullptr;
    TListView* ListView1 = nullptr;
    TMaskEdit* MaskEdit1 = nullptr;
    TMemo* Memo1 = nullptr;
    TMemo* Memo2 = nullptr;
    TNotebook* Notebook1 = nullptr;
    TPanel* Panel1 = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TTabbedNotebook* TabbedNotebook1 = nullptr;

    void Edit1Change(TObject*) { ++edit1Changes; }
    // A key set to 0 is swallowed, and a changed key is typed in its place, so typing "axa" adds
    // "bb".
    void Memo1KeyPress(TObject*, char& key) {
        pressSaw.push_back(Memo1->Text());
        // As the composer's counter does: the limit is set before the key takes effect.
        if (memoLimit > 0) Memo1->SetMaxLength(memoLimit);
        if (key == 'x') key = 0;
        if (key == 'a') key = 'b';
    }
    void Memo1KeyUp(TObject*, WORD&, TShiftState) { upSaw.push_back(Memo1->Text()); }
    // Each entry holds the combo box's text and the virtual key code, e.g. "Cy/89" for the release
    // of Y.
    void ComboKeyUp(TObject*, WORD& key, TShiftState) {
        comboKeyUps.push_back(ComboBox1->Text() + "/" + std::to_string(key));
    }
    void Button1Click(TObject*) { log.push_back("Button1"); }
    void BitBtn1Click(TObject*) { log.push_back("BitBtn1"); }
    // Logs the state after the toggle, so a click on a checked box logs "CheckBox1:0".
    void CheckBox1Click(TObject*) {
        log.push_back(std::string("CheckBox1:") + (CheckBox1->Checked() ? "1" : "0"));
    }
    // The sender's Name is its object name in the description, such as "RadioButton2".
    void RadioClick(TObject* sender) { log.push_back("click:" + sender->Name()); }
    void RadioEnter(TObject* sender) { log.push_back("enter:" + sender->Name()); }
    void ListBox2Click(TObject*) {
        log.push_back("ListBox2:" + std::to_string(ListBox2->ItemIndex()));
    }
    void ListView1Click(TObject*) {
        // The composer's To: text: every selected caption without its first and last character,
        // joined by a semicolon and two spaces.
        std::string to;
        for (int i = 0; i < ListView1->Items().Count(); ++i) {
            TListItem* item = ListView1->Items()[i];
            if (!item->Selected()) continue;
            const std::string& c = item->Caption();
            // The test captions have a space at each end, so " Ann " contributes "Ann".
            to += c.substr(1, c.size() - 2) + ";  ";
        }
        // Cuts off the trailing three-character separator. When nothing is selected the text
        // becomes empty, which overwrites the "|" the field starts with.
        toText = to.size() >= 3 ? to.substr(0, to.size() - 3) : std::string();
        ++listClicks;
    }
    void ListView1DblClick(TObject*) { ++listDoubleClicks; }
    // Logs every change of an item's selection as its caption followed by "+" or "-".
    void ListView1SelectItem(TObject*, TListItem* item, bool selected) {
        log.push_back("select:" + item->Caption() + (selected ? "+" : "-"));
    }
    void Notebook1PageChanged(TObject*) {
        // Runs before the code that changed the page goes on: the page shows already.
        bool welcome = Shown(CheckBox2->Handle());
        bool license = Shown(Memo2->Handle());
        log.push_back("page:" + std::to_string(Notebook1->PageIndex()) +
                      (welcome ? " welcome" : "") + (license ? " license" : ""));
    }
    void ImageClick(TObject*) { log.push_back("image click"); }
    // The coordinates are the image's own: the panel position minus the image's Left and Top, as
    // the image test checks.
    void ImageMouseDown(TObject*, TMouseButton, TShiftState, int x, int y) {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    }
    void ImageMouseMove(TObject*, TShiftState, int x, int y) {
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void ImageMouseUp(TObject*, TMouseButton, TShiftState, int x, int y) {
        log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    }

    // Events from several handlers, in the order they ran; tests clear it between steps.
    std::vector<std::string> log;
    std::vector<std::string> pressSaw, upSaw, comboKeyUps;
    // Starts as "|" so that an empty text shows the click handler did run.
    std::string toText = "|";
    int listClicks = 0;
    int listDoubleClicks = 0;
    int edit1Changes = 0;
    // 0 leaves the memo's limit alone; a positive value is applied in Memo1KeyPress.
    int memoLimit = 0;
};

class ControlsFormTest : public ::testing::Test {
protected:
    // Runs once for all tests. It registers the classes the description names, with TImageList
    // added by its own factory, and stores the pictures the description refers to as resources
    // under their file names. The glyph is 16 x 16 magenta with a red 8 x 8 square covering
    // columns and rows 4 to 11.
    static void SetUpTestSuite() {
        static DialogRecorder boxes(mrOk);  // no box may ever wait for a person
        RegisterClasses();
        ClassRegistry::Register("TImageList",
                                [](TComponent* owner) { return new TImageList(owner); });
        Pixels glyph(16, 16, kMagenta);
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x) glyph.at(x, y) = kRed;
        AddResource("glyph.bmp", controls_test::MakeBmp(glyph));
        Pixels quarters = Pixels::Quarters(16, 16, kRed, kGreen, kBlue, kYellow);
        AddResource("quarters.bmp", controls_test::MakeBmp(quarters));
        // The same quarters in two formats: Image2 loads the BMP and Image1 the PNG.
        AddResource("quarters.png", controls_test::MakePng(quarters));
    }

    // Most tests drive the form's windows without showing it: putting a window on the screen
    // and taking it off again costs seconds under the test display.
    void SetUp() override {
        form = std::make_unique<ControlsForm>();
        // Creates the windows of the form and its controls, which the tests' messages and Handle()
        // calls need.
        form->HandleNeeded();
    }

    // Shows the form and pumps pending messages, so that activation and painting have happened
    // before the test goes on.
    void ShowForm() {
        form->Show();
        testing_support::Pump(50);
    }

    // Destroys the form and its windows before the next test builds a new one.
    void TearDown() override { form.reset(); }

    std::unique_ptr<ControlsForm> form;
};

TEST_F(ControlsFormTest, KeyPressSeesTheTextBeforeTheKeyAndKeyUpAfterIt) {
    auto* memo = form->Memo1;
    // Caret at the end, so typed keys append.
    memo->SetSelStart(static_cast<int>(memo->Text().size()));
    Type(*memo, "!");
    KeyUp(*memo, '1');
    ASSERT_EQ(form->pressSaw.size(), 1u);
    EXPECT_EQ(form->pressSaw[0], "first line");
    ASSERT_EQ(form->upSaw.size(), 1u);
    EXPECT_EQ(form->upSaw[0], "first line!");

    // A handler may change the key or swallow it.
    Type(*memo, "axa");
    // The first a becomes b, x is swallowed and the last a becomes b: two characters added.
    EXPECT_EQ(memo->Text(), "first line!bb");
    // The last KeyPress runs before its own b is in.
    EXPECT_EQ(form->pressSaw.back(), "first line!b");

    // A limit set while the key is reported already applies to that key.
    form->memoLimit = static_cast<int>(memo->Text().size());
    // memoLimit is 13, the length of "first line!bb", so the press sets MaxLength to 13 and z no
    // longer fits.
    Type(*memo, "z");
    EXPECT_EQ(memo->Text(), "first line!bb");
    EXPECT_EQ(memo->MaxLength(), form->memoLimit);
}

TEST_F(ControlsFormTest, MemoLinesAndTextAreOneText) {
    auto* memo = form->Memo1;
    EXPECT_EQ(memo->Lines().Count(), 1);
    memo->SetSelStart(static_cast<int>(memo->Text().size()));
    Type(*memo, "\rsecond");  // Enter makes a new line in the window
    ASSERT_EQ(memo->Lines().Count(), 2);
    EXPECT_EQ(memo->Lines()[1], "second");
    memo->Lines().Add("third");
    // Lines are joined with CRLF, with none after the last.
    EXPECT_EQ(memo->Text(), "first line\r\nsecond\r\nthird");
    memo->Lines().Delete(0);
    EXPECT_EQ(memo->Text(), "second\r\nthird");
    memo->Lines().Clear();
    EXPECT_EQ(memo->Text(), "");
    // The window's text is cleared as well, not only the stored lines.
    EXPECT_EQ(GetWindowTextLengthA(memo->Handle()), 0);
    // ScrollBars = ssVertical in the description gives the window WS_VSCROLL.
    EXPECT_TRUE(GetWindowLongPtrA(memo->Handle(), GWL_STYLE) & WS_VSCROLL);

    // A memo without a window keeps its lines all the same.
    TMemo loose(nullptr);
    loose.Lines().Add("one");
    loose.Lines().Add("two");
    EXPECT_FALSE(loose.HandleAllocated());
    EXPECT_EQ(loose.Text(), "one\r\ntwo");
}

TEST_F(ControlsFormTest, EditsKeepToTheirLengthAndHideAPassword) {
    auto* edit = form->Edit1;
    // 35 characters typed against MaxLength 30: the last five are refused, and only the 30
    // accepted ones raise OnChange.
    Type(*edit, std::string(35, 'u'));
    EXPECT_EQ(edit->Text(), std::string(30, 'u'));
    EXPECT_EQ(form->edit1Changes, 30);
    // Setting the text from code raises OnChange once more.
    edit->SetText("set by code");
    EXPECT_EQ(form->edit1Changes, 31);

    auto* password = form->MaskEdit1;
    // 21 characters cut to MaxLength 18 give "secret-password-12".
    Type(*password, "secret-password-12345");
    EXPECT_EQ(password->Text(), "secret-password-12");
    EXPECT_EQ(SendMessageA(password->Handle(), EM_GETPASSWORDCHAR, 0, 0), '*');
    // Clearing the password character only changes how the text shows; the text is unchanged.
    password->SetPasswordChar(0);
    EXPECT_EQ(SendMessageA(password->Handle(), EM_GETPASSWORDCHAR, 0, 0), 0);
    EXPECT_EQ(password->Text(), "secret-password-12");
}

TEST_F(ControlsFormTest, ButtonsCheckBoxesAndRadioButtonsClick) {
    ShowForm();  // focus moves only on a shown form
    Click(*form->Button1);
    Click(*form->BitBtn1);
    EXPECT_EQ(form->log, (std::vector<std::string>{"Button1", "BitBtn1"}));
    // Default = True from the description.
    EXPECT_TRUE(form->Button1->Default());
    form->log.clear();

    // Loading the checked box ran no handler; clicks and code both toggle and report.
    auto* check = form->CheckBox1;
    EXPECT_TRUE(check->Checked());
    // The click unchecks the box that was checked at load and logs "CheckBox1:0".
    Click(*check);
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(SendMessageA(check->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    check->SetChecked(true);
    EXPECT_EQ(SendMessageA(check->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(form->log, (std::vector<std::string>{"CheckBox1:0", "CheckBox1:1"}));
    form->log.clear();

    auto* service = form->RadioButton1;
    auto* gateway = form->RadioButton2;
    // The click focuses gateway first, so its OnEnter comes before its OnClick, and it unchecks
    // service.
    Click(*gateway);
    EXPECT_TRUE(gateway->Checked());
    EXPECT_FALSE(service->Checked());
    EXPECT_EQ(SendMessageA(service->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Click(*gateway);  // checked already: no second click event
    EXPECT_EQ(form->log, (std::vector<std::string>{"enter:RadioButton2", "click:RadioButton2"}));
    form->log.clear();

    // Checking from code runs the handler too; clearing does not.
    service->SetChecked(true);
    EXPECT_FALSE(gateway->Checked());
    gateway->SetChecked(false);
    EXPECT_EQ(form->log, (std::vector<std::string>{"click:RadioButton1"}));
    form->log.clear();
    // Service is not focused yet, so SetFocus raises its OnEnter.
    service->SetFocus();
    EXPECT_EQ(form->log, (std::vector<std::string>{"enter:RadioButton1"}));
}

TEST_F(ControlsFormTest, BitmapButtonDrawsItsGlyphWithoutItsBackgroundAndShowsItsHint) {
    auto* button = form->BitBtn1;
    TBitmap picture(button->Width(), button->Height());
    // WM_PRINTCLIENT draws the button's client area into the bitmap without the form being shown.
    SendMessageA(button->Handle(), WM_PRINTCLIENT,
                 reinterpret_cast<WPARAM>(picture.Canvas().Handle()), PRF_CLIENT);
    int red = 0, magenta = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.Pixel(x, y) == clRed) ++red;
            if (picture.Pixel(x, y) == clFuchsia) ++magenta;
        }
    EXPECT_EQ(red, 64);  // the glyph's 8 x 8 square
    // No magenta pixels: the glyph's background colour is left out when it is drawn.
    EXPECT_EQ(magenta, 0);
    testing_support::SavePicture(picture, "controls_bitbtn");

    ShowForm();  // the hint follows the mouse on the screen
    // The cursor is placed on the button's centre and a move is posted there, so the hint code
    // sees the mouse over the button.
    POINT centre = button->ClientToScreen(POINT{button->Width() / 2, button->Height() / 2});
    SetCursorPos(centre.x, centre.y);
    PostMessageA(button->Handle(), WM_MOUSEMOVE, 0,
                 MAKELPARAM(button->Width() / 2, button->Height() / 2));
    // The hint text is the description's Hint. The condition is polled while messages are pumped,
    // with 3000 as the limit.
    EXPECT_TRUE(testing_support::PumpUntil(
        [] { return Application.ActiveHint() == "Reset File Association"; }, 3000));
}

TEST_F(ControlsFormTest, ListViewSelectionBuildsTheRecipientText) {
    auto* view = form->ListView1;
    // Captions carry a space at each end, which the click handler strips.
    for (const char* name : {" Ann ", " Bob ", " Cy "}) {
        TListItem* item = view->Items().Add();
        item->SetCaption(name);
        item->SetImageIndex(0);
    }
    ASSERT_EQ(ListView_GetItemCount(view->Handle()), 3);
    // SmallImages = ImageList1 reaches the window as its small image list.
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(
                  SendMessageA(view->Handle(), LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
              form->ImageList1->Handle());
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(view->Handle(), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    // Font.Height and Font.Style from the description reach the window's font.
    EXPECT_EQ(font.lfHeight, -19);
    EXPECT_GE(font.lfWeight, FW_BOLD);

    // Clicks the centre of an item while holding the given keys, such as MK_CONTROL.
    auto clickItem = [&](int index, WPARAM keys) {
        RECT r = view->ItemRect(index);
        Click(*view, (r.left + r.right) / 2, (r.top + r.bottom) / 2, keys);
    };
    clickItem(0, 0);
    // Ctrl adds Cy to the selection, so Ann and Cy are selected and the To: text is "Ann;  Cy".
    clickItem(2, MK_CONTROL);
    EXPECT_EQ(form->toText, "Ann;  Cy");
    EXPECT_EQ(form->listClicks, 2);
    EXPECT_EQ(view->SelCount(), 2);
    // The first selected item is Ann.
    EXPECT_EQ(view->Selected()->Caption(), " Ann ");
    EXPECT_EQ(form->log, (std::vector<std::string>{"select: Ann +", "select: Cy +"}));
    RECT first = view->ItemRect(0);
    LPARAM at = MAKELPARAM((first.left + first.right) / 2, (first.top + first.bottom) / 2);
    // A double-click arrives as WM_LBUTTONDBLCLK followed by WM_LBUTTONUP, as the system sends the
    // second click of a pair.
    SendMessageA(view->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(view->Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(form->listDoubleClicks, 1);

    // A click where no item is, without Ctrl, clears the selection.
    RECT last = view->ItemRect(2);
    Click(*view, view->ClientWidth() - 4, view->ClientHeight() - 4);
    // The corner clicked lies below the last item.
    ASSERT_GT(view->ClientHeight() - 4, last.bottom);
    EXPECT_EQ(form->toText, "");
    EXPECT_EQ(view->SelCount(), 0);
    EXPECT_EQ(view->Selected(), nullptr);
}

TEST_F(ControlsFormTest, ListViewMultiSelectSwitchesAtRunTime) {
    auto* view = form->ListView1;
    for (const char* name : {" Ann ", " Bob ", " Cy "}) view->Items().Add()->SetCaption(name);
    view->Items()[0]->SetSelected(true);
    view->Items()[1]->SetSelected(true);
    EXPECT_EQ(view->SelCount(), 2);

    // Switching to single selection keeps only the first selected item.
    view->SetMultiSelect(false);
    EXPECT_EQ(SelectedCaptions(*view), (std::vector<std::string>{" Ann "}));
    EXPECT_TRUE(GetWindowLongPtrA(view->Handle(), GWL_STYLE) & LVS_SINGLESEL);
    RECT r = view->ItemRect(2);
    // With single selection, Ctrl+click replaces the selection instead of adding to it.
    Click(*view, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_CONTROL);
    EXPECT_EQ(SelectedCaptions(*view), (std::vector<std::string>{" Cy "}));
    view->Items()[0]->SetSelected(true);  // single selection from code as well
    EXPECT_EQ(SelectedCaptions(*view), (std::vector<std::string>{" Ann "}));

    view->SetMultiSelect(true);
    r = view->ItemRect(1);
    Click(*view, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_CONTROL);
    EXPECT_EQ(SelectedCaptions(*view), (std::vector<std::string>{" Ann ", " Bob "}));

    // Items survive a new window, selection included.
    view->SetBorderStyle(bsNone);
    // The border change gives the list view a new window; the count and selection checked here
    // come from the items the control kept.
    EXPECT_EQ(ListView_GetItemCount(view->Handle()), 3);
    EXPECT_EQ(SelectedCaptions(*view), (std::vector<std::string>{" Ann ", " Bob "}));
    // Deleting Ann renumbers the rest, so Bob becomes index 0.
    view->Items().Delete(0);
    EXPECT_EQ(SelectedCaptions(*view), (std::vector<std::string>{" Bob "}));
    EXPECT_EQ(view->Items()[0]->Index(), 0);
    // Only two items are left, so index 2 is refused.
    EXPECT_THROW(view->Items().Item(2), Exception);
}

TEST_F(ControlsFormTest, ListViewReportRowsGetAFullWidthColumn) {
    auto* view = form->ListView1;
    view->Items().Add()->SetCaption(" Ann ");
    // RowSelect = True gives LVS_EX_FULLROWSELECT.
    EXPECT_TRUE(SendMessageA(view->Handle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) &
                LVS_EX_FULLROWSELECT);
    view->SetViewStyle(vsReport);
    EXPECT_EQ(GetWindowLongPtrA(view->Handle(), GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(view->Handle())), 1);
    // In report style the single column fills the client width, and it follows when the width
    // changes.
    EXPECT_EQ(ListView_GetColumnWidth(view->Handle(), 0), view->ClientWidth());
    view->SetWidth(view->Width() + 40);
    EXPECT_EQ(ListView_GetColumnWidth(view->Handle(), 0), view->ClientWidth());
    // A row selected anywhere along its width.
    RECT r = view->ItemRect(0);
    // A point near the right end of the row, far from the caption, still finds the item.
    EXPECT_EQ(view->GetItemAt(r.right - 3, (r.top + r.bottom) / 2), view->Items()[0]);
    // AddColumn leaves the header with one column.
    view->AddColumn("Number", 80);
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(view->Handle())), 1);
}

// What the list views of this thread are sent: whether drawing was on at each item put in.
class ListViewMessages {
public:
    // Hooks the messages sent to this thread's windows. current_ lets the static hook procedure
    // reach the live recorder, so only one recorder may exist at a time.
    ListViewMessages() {
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, &Record, nullptr, GetCurrentThreadId());
        current_ = this;
    }
    ~ListViewMessages() {
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    int insertedDrawn = 0;
    int insertedUndrawn = 0;

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<CWPSTRUCT*>(lParam);
        char name[32] = {};
        if (code == HC_ACTION && current_ && GetClassNameA(sent->hwnd, name, sizeof name) &&
            std::string(name) == WC_LISTVIEWA) {
            // Tracks WM_SETREDRAW so that each LVM_INSERTITEMA is counted as drawn or undrawn
            // according to the last setting seen. Drawing starts as on.
            if (sent->message == WM_SETREDRAW) current_->drawing_ = sent->wParam != 0;
            if (sent->message == LVM_INSERTITEMA)
                ++(current_->drawing_ ? current_->insertedDrawn : current_->insertedUndrawn);
        }
        // Passes every message on; the hook only watches.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline ListViewMessages* current_ = nullptr;
    HHOOK hook_;
    bool drawing_ = true;
};

// Paints the list view into a bitmap, as its first showing would, and returns its column width.
int PaintedColumnWidth(TListView& view) {
    // Draws into a memory bitmap compatible with the list view's DC, then frees the GDI objects in
    // reverse order. The column width is read after this paint.
    HDC screen = GetDC(view.Handle());
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, view.Width(), view.Height());
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(view.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(view.Handle(), screen);
    return ListView_GetColumnWidth(view.Handle(), 0);
}

TEST_F(ControlsFormTest, AListMadeWithItemsTakesThemUndrawnAndKeepsItsWidestColumn) {
    // Long captions of narrow letters, and in their midst a short one of wide letters.
    std::vector<std::string> captions(400, " iiiiiiiiiiiiiiiiiiii ");
    captions[217] = " WWWWWWWWW ";
    // All adds are wrapped in BeginUpdate and EndUpdate.
    auto fill = [&](TListView& view) {
        view.Items().BeginUpdate();
        for (const std::string& caption : captions) view.Items().Add(caption, 0);
        view.Items().EndUpdate();
    };
    // The items come before the window, as for a hidden form opened the first time.
    ControlsForm made;
    // The items are added while the form has no window yet.
    fill(*made.ListView1);
    {
        ListViewMessages messages;
        // The windows are created inside the recorder's scope, so every item insert is counted,
        // and all must come with drawing off.
        made.HandleNeeded();
        EXPECT_EQ(messages.insertedDrawn, 0);
        // At least one insert per item.
        EXPECT_GE(messages.insertedUndrawn, 400);
    }
    ASSERT_EQ(ListView_GetItemCount(made.ListView1->Handle()), 400);
    EXPECT_EQ(made.ListView1->Items()[217]->Caption(), " WWWWWWWWW ");
    // Its column is as wide as the list view itself finds for these items in a window made first.
    fill(*form->ListView1);
    // The reference width comes from a list view whose window existed before its items were added.
    const int width = PaintedColumnWidth(*form->ListView1);
    EXPECT_EQ(PaintedColumnWidth(*made.ListView1), width);
    // The same list without the wide caption must get a narrower column, which shows the measured
    // width depends on item 217.
    ControlsForm narrow;
    fill(*narrow.ListView1);
    narrow.ListView1->Items()[217]->SetCaption(" iiiiiiiiiiiiiiiiiiii ");
    narrow.HandleNeeded();
    EXPECT_LT(PaintedColumnWidth(*narrow.ListView1), width);
}

TEST_F(ControlsFormTest, ComboBoxesKeepTheirTextAndPassKeysOn) {
    auto* combo = form->ComboBox1;
    EXPECT_EQ(combo->Text(), "https://");
    combo->SetText("Bob");
    // Clearing the items leaves the text as it is.
    combo->Items().Clear();
    EXPECT_EQ(combo->Text(), "Bob");
    EXPECT_EQ(SendMessageA(combo->Handle(), CB_GETCOUNT, 0, 0), 0);
    combo->Items().Add("Ann");
    combo->Items().Add("Bob");
    EXPECT_EQ(combo->Text(), "Bob");
    // Selecting item 0 puts its string into the text.
    combo->SetItemIndex(0);
    EXPECT_EQ(combo->Text(), "Ann");

    // Keys typed into the edit field reach the combo box's own key events.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // hwndItem is the combo box's edit field, which receives the typed keys.
    ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
    ASSERT_NE(info.hwndItem, nullptr);
    // Selects everything so the two characters replace "Ann" with "Cy".
    SendMessageA(info.hwndItem, EM_SETSEL, 0, -1);
    for (char c : std::string("Cy")) SendMessageA(info.hwndItem, WM_CHAR, c, 1);
    // The release of Y (code 89); the handler logs the text and the key.
    SendMessageA(info.hwndItem, WM_KEYUP, 'Y', static_cast<LPARAM>(0xC0000001u));
    EXPECT_EQ(form->comboKeyUps, (std::vector<std::string>{"Cy/89"}));

    auto* list = form->ComboBox2;
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(list->Text(), "b");
    // In a drop-down list, SetText picks the matching item regardless of case ("C" selects item 2,
    // "c"). A string that matches nothing leaves no item selected and an empty text.
    list->SetText("C");
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(list->Text(), "c");
    list->SetText("none of them");
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->Text(), "");
}

TEST_F(ControlsFormTest, ListBoxesSortAndStoreWithOrWithoutAWindow) {
    auto* sorted = form->ListBox2;
    // Sorted = True: the window holds apple, Banana, pear, sorted without regard to case.
    ASSERT_EQ(SendMessageA(sorted->Handle(), LB_GETCOUNT, 0, 0), 3);
    char text[32];
    SendMessageA(sorted->Handle(), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Banana");
    EXPECT_EQ(sorted->Items().Items(), (std::vector<std::string>{"apple", "Banana", "pear"}));
    LRESULT height = SendMessageA(sorted->Handle(), LB_GETITEMHEIGHT, 0, 0);
    // Clicks two and a half row heights down, the middle of the third row: pear, index 2.
    Click(*sorted, 10, static_cast<int>(height * 2 + height / 2));
    EXPECT_EQ(form->log, (std::vector<std::string>{"ListBox2:2"}));
    // cherry sorts between Banana and pear at index 2, which moves the selected pear to 3.
    sorted->Items().Add("cherry");
    EXPECT_EQ(sorted->Items().IndexOf("cherry"), 2);
    EXPECT_EQ(sorted->ItemIndex(), 3);  // the selection moved along with its item

    // The hidden list box of a form stores strings like any list.
    auto* store = form->ListBox1;
    store->Items().Add("Ann|0123");
    store->Items().Add("Bob|0456");
    store->Items().Exchange(0, 1);
    EXPECT_EQ(store->Items()[0], "Bob|0456");
    EXPECT_EQ(SendMessageA(store->Handle(), LB_GETCOUNT, 0, 0), 2);
    // Visible = False in the description.
    EXPECT_FALSE(Shown(store->Handle()));

    // A list box that never gets a window is a store as well, selection included.
    TListBox loose(nullptr);
    // SetText splits the text at CRLF into three items.
    loose.Items().SetText("one\r\ntwo\r\nthree");
    loose.SetItemIndex(1);
    // Inserting before the selection moves it from 1 to 2.
    loose.Items().Insert(0, "zero");
    EXPECT_EQ(loose.ItemIndex(), 2);
    EXPECT_TRUE(loose.Selected(2));
    // Deleting the selected item leaves nothing selected.
    loose.Items().Delete(2);
    EXPECT_EQ(loose.ItemIndex(), -1);
    loose.Items().BeginUpdate();
    loose.Items().Add("four");
    loose.SetItemIndex(3);  // an item the selection has not heard of yet
    EXPECT_TRUE(loose.Selected(3));
    loose.Items().EndUpdate();
    // All of this ran without a window being created.
    EXPECT_FALSE(loose.HandleAllocated());
}

TEST_F(ControlsFormTest, NotebookShowsOnlyTheActivePage) {
    auto* notebook = form->Notebook1;
    HWND welcome = form->CheckBox2->Handle();
    HWND license = form->Memo2->Handle();
    // The description gives two TPage objects.
    ASSERT_EQ(notebook->PageCount(), 2);
    EXPECT_TRUE(Shown(welcome));
    EXPECT_FALSE(Shown(license));

    // Changing the page runs OnPageChanged, which already sees the license page shown.
    notebook->SetPageIndex(1);
    EXPECT_EQ(form->log, (std::vector<std::string>{"page:1 license"}));
    EXPECT_FALSE(Shown(welcome));
    EXPECT_TRUE(Shown(license));
    // The page fills the notebook.
    EXPECT_EQ(notebook->Page(1)->Width(), notebook->ClientWidth());

    notebook->SetPageIndex(1);  // no change, no event
    notebook->SetPageIndex(7);  // no such page
    EXPECT_EQ(form->log.size(), 1u);
    // SetActivePage matches the caption without regard to case.
    notebook->SetActivePage("WELCOME");
    EXPECT_EQ(notebook->PageIndex(), 0);
    EXPECT_EQ(notebook->ActivePage(), "Welcome");
    EXPECT_EQ(form->log.back(), "page:0 welcome");
}

TEST_F(ControlsFormTest, TabbedNotebookChangesPageWhenATabIsClicked) {
    auto* tabs = form->TabbedNotebook1;
    HWND general = form->Edit4->Handle();
    HWND sounds = form->Edit5->Handle();
    ASSERT_EQ(TabCtrl_GetItemCount(tabs->Handle()), 2);
    EXPECT_TRUE(Shown(general));
    EXPECT_FALSE(Shown(sounds));

    RECT tab{};
    // The second tab's rectangle, clicked at its centre.
    ASSERT_TRUE(TabCtrl_GetItemRect(tabs->Handle(), 1, &tab));
    Click(*tabs, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    EXPECT_EQ(tabs->PageIndex(), 1);
    EXPECT_EQ(tabs->ActivePage(), "Sounds");
    EXPECT_FALSE(Shown(general));
    EXPECT_TRUE(Shown(sounds));
    // Pages lie below the tabs.
    EXPECT_GE(tabs->Page(1)->Top(), tab.bottom);

    // Setting the page from code moves the tab control's selection too.
    tabs->SetPageIndex(0);
    EXPECT_EQ(TabCtrl_GetCurSel(tabs->Handle()), 0);
    EXPECT_TRUE(Shown(general));
}

TEST_F(ControlsFormTest, LabelsSizeThemselvesAndStoreText) {
    auto* right = form->Label2;
    // Label2's right edge from the description: Left 200 plus Width 100.
    int rightEdge = 200 + 100;
    EXPECT_EQ(right->Left() + right->Width(), rightEdge);
    // A right-justified label sizes itself to its caption and keeps its right edge. A short
    // caption therefore starts right of 200, and the longer one set below starts left of it.
    EXPECT_LT(right->Width(), 100);
    right->SetCaption("12/159   - 1 Credit");
    EXPECT_EQ(right->Left() + right->Width(), rightEdge);
    EXPECT_LT(right->Left(), 200);

    auto* wrapped = form->Label5;
    // WordWrap keeps the given width of 110 and grows the height to fit several lines.
    EXPECT_EQ(wrapped->Width(), 110);
    EXPECT_GT(wrapped->Height(), 3 * 12);

    auto* store = form->Label3;
    EXPECT_EQ(store->Caption(), "curDir");
    // A hidden label used to hold a string.
    store->SetCaption("c:\\program files\\zembly\\");
    EXPECT_EQ(store->Caption(), "c:\\program files\\zembly\\");

    TBitmap client;
    testing_support::PrintClient(*form, client);
    auto* name = form->Label1;
    // Color = clYellow fills the label's area, so its top right pixel is background.
    EXPECT_EQ(client.Pixel(name->Left() + name->Width() - 1, name->Top()), clYellow);
    int dark = 0;
    for (int y = name->Top(); y < name->Top() + name->Height(); ++y)
        for (int x = name->Left(); x < name->Left() + name->Width(); ++x)
            if (client.Pixel(x, y) == clBlack) ++dark;
    EXPECT_GT(dark, 10);  // the caption was drawn
}

TEST_F(ControlsFormTest, PanelsHoldControlsInsideTheirBevels) {
    auto* panel = form->Panel1;
    auto* inside = form->Button2;
    EXPECT_EQ(inside->Parent(), panel);
    // Button2 is a child of the panel's window too, not only in the control tree.
    EXPECT_EQ(GetParent(inside->Handle()), panel->Handle());
    EXPECT_EQ(form->Label4->Parent(), panel);

    TBitmap picture;
    testing_support::PrintClient(*panel, picture);
    int w = picture.Width(), h = picture.Height();
    EXPECT_EQ(picture.Pixel(0, 0), ColorToRGB(clBtnHighlight));  // raised outer bevel
    EXPECT_EQ(picture.Pixel(w - 1, h - 1), ColorToRGB(clBtnShadow));
    EXPECT_EQ(picture.Pixel(1, 1), ColorToRGB(clBtnShadow));  // lowered inner bevel
    EXPECT_EQ(picture.Pixel(w - 2, h - 2), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(picture.Pixel(w - 10, 4), clTeal);
    // The transparent label shows the panel's colour between its letters.
    auto* label = form->Label4;
    // The top right pixel of the transparent label shows the panel's teal.
    EXPECT_EQ(picture.Pixel(label->Left() + label->Width() - 1, label->Top()), clTeal);
}

TEST_F(ControlsFormTest, ImageMouseEventsAreRelativeToTheImage) {
    auto* panel = form->Panel1;
    auto* image = form->Image2;
    HWND window = panel->Handle();
    int x0 = image->Left(), y0 = image->Top();
    // The messages go to the panel's window in panel coordinates; the handlers receive them
    // relative to the image's Left and Top.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0 + 5, y0 + 7));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x0 + 9, y0 + 11));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x0 + 9, y0 + 11));
    // The click comes between the move and the release.
    EXPECT_EQ(form->log,
              (std::vector<std::string>{"down 5,7", "move 9,11", "image click", "up 9,11"}));
    form->log.clear();
    // Released away from the image: the image keeps the mouse, but there is no click.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0 + 1, y0 + 1));
    // Released 6 pixels left of the image: the release is reported at -6, and no click follows.
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x0 - 6, y0 + 1));
    EXPECT_EQ(form->log, (std::vector<std::string>{"down 1,1", "up -6,1"}));
}

TEST_F(ControlsFormTest, ProgressBarStopsAtItsEnds) {
    auto* bar = form->ProgressBar1;
    HWND window = bar->Handle();
    EXPECT_EQ(SendMessageA(window, PBM_GETPOS, 0, 0), 3);
    // 3 + 4 = 7.
    bar->StepIt();
    EXPECT_EQ(SendMessageA(window, PBM_GETPOS, 0, 0), 7);
    bar->StepIt();  // past the end: the bar stays full instead of starting again
    EXPECT_EQ(bar->Position(), 10);
    EXPECT_EQ(SendMessageA(window, PBM_GETPOS, 0, 0), 10);
    // A range of 1..1 pulls the position to 1.
    bar->SetRange(1, 1);
    EXPECT_EQ(bar->Position(), 1);
    bar->SetMax(200);
    bar->SetStep(1);
    // 1 + 50 = 51.
    bar->StepBy(50);
    EXPECT_EQ(SendMessageA(window, PBM_GETPOS, 0, 0), 51);
    // With FALSE, PBM_GETRANGE returns the upper limit.
    EXPECT_EQ(SendMessageA(window, PBM_GETRANGE, FALSE, 0), 200);
    // A position below the minimum is clamped to 1.
    bar->SetPosition(-4);
    EXPECT_EQ(bar->Position(), 1);
}

TEST_F(ControlsFormTest, TheWholeFormIsPictured) {
    ShowForm();
    auto* view = form->ListView1;
    for (const char* name : {" Ann ", " Bob "}) view->Items().Add()->SetCaption(name);
    view->Items()[1]->SetSelected(true);
    form->Memo1->Lines().Add("second line");
    // Pumps so the new items and the new line are painted before the capture.
    testing_support::Pump(100);
    TBitmap picture;
    CaptureWindow(form->Handle(), picture);
    // 640 is the description's ClientWidth.
    ASSERT_EQ(picture.Width(), 640);
    testing_support::SavePicture(picture, "controls_form");
    // The stretched picture of Image1 is on screen: its four quarters in their places.
    auto* image = form->Image1;
    // With Stretch = True the 16 x 16 picture fills 64 x 48, so (4,4) falls in the red top left
    // quarter and (60,44) in the yellow bottom right one.
    EXPECT_EQ(picture.Pixel(image->Left() + 4, image->Top() + 4), clRed);
    EXPECT_EQ(picture.Pixel(image->Left() + 60, image->Top() + 44), clYellow);
}

}  // namespace
