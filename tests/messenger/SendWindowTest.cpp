// Send pressed in the composer against the stand-in: the requests as the service receives them,
// the status as it stands at each request, the credits and the sounds, on both roads; polls that
// fail or go unanswered; and the tray menu and the settings dialog used in the middle of a poll.
#include <windows.h>

#include <functional>
#include <mutex>
#include <numeric>

#include "MessengerFixture.h"
#include "SendRoad.h"
#include "WindowDriver.h"
#include "bSource1.h"
#include "main.h"
#include "options.h"
#include "password.h"

namespace messengertest {
namespace {

using standin::Response;
using testing_support::Click;
using testing_support::Find;
using Texts = std::vector<std::string>;

// This is the first status line after submitting one message; every status line ends in "\n\r".
const std::string kQueued1 = "1 message(s) queued successfully\n\r";

class Sending : public MessengerTest {
protected:
    void SetUp() override {
        MessengerTest::SetUp();
        // Three contacts follow the contacts header. Dee and Eve have none, so tests can name
        // unmatched recipients.
        WriteFile("contacts.con", "[zembly SMS contacts 2.00]\r\nAnn|111\r\nBob|222\r\nCy|333\r\n");
        // Registering both sound files with sounds_ lets each test read which of them a send
        // played.
        sounds_.AddFile(PathOf("zSMS-Sent.wav"), 500);
        sounds_.AddFile(PathOf("zSMS-Fail.wav"), 500);
        RunStartUp();
    }
    void TearDown() override {
        // The clock, pause and HTTP limits a test replaced are put back before the base teardown,
        // so no later test inherits them.
        messenger::SetSendClock(nullptr);
        messenger::SetSendPause(nullptr);
        bSource::ResetLimits();
        MessengerTest::TearDown();
    }

    void LogOn(bool gateway = false) {
        Form12->Edit1->SetText("demo");
        Form12->MaskEdit1->SetText("demo");
        // The gateway road sends no logon request. The service road's logon is answered with
        // "1,250", queued before the click.
        if (gateway)
            Click(*Form12->RadioButton2);
        else
            StandIn().AnswerNext(Response::Text("1,250"));
        Click(*Form12->BitBtn1);
        TrayDoubleClick();
        ASSERT_TRUE(Form1->Visible());
    }

    // The service answers with `replies` in turn, the last one again and again; without any, as
    // the stand-in's own service would. Each request's query, and the status and marker as they
    // stood when it arrived, are kept; `during(i)` runs on the stand-in's thread at request i,
    // while the composer waits for the reply.
    void Script(std::vector<Response> replies, std::function<void(size_t)> during = {}) {
        // Every request to the service path goes through Answer. The lambda holds its own copies
        // of replies and during, so they outlive this call.
        StandIn().AnswerPath("/cgi-bin/userc.pl", [=](const standin::Request& request) {
            return Answer(request, replies, during);
        });
    }
    Response Answer(const standin::Request& request, const std::vector<Response>& replies,
                    const std::function<void(size_t)>& during) {
        // The lists are written on the server's thread for each request, so the lock keeps the
        // query, status and marker entries in step.
        std::lock_guard<std::mutex> lock(mutex_);
        // The index is the count of queries already kept, so the first request is 0. With three
        // replies, requests 3 and later get the third again.
        const size_t i = queries_.size();
        queries_.push_back(request.query);
        // Status and marker are read while the composer waits for this reply, so they show what
        // was on screen when the request left.
        statuses_.push_back(Form1->Label7->Caption());
        markerTops_.push_back(Form1->RxGIF->Top());
        if (during) during(i);
        // With no scripted replies, the service model answers from its own accounts and messages.
        if (replies.empty()) return Response::Text(StandIn().Service().Answer(request.query));
        return replies[std::min(i, replies.size() - 1)];
    }

    // The To: text as the selection would build it, the sender and the message; then Send.
    void Send(const std::string& to, const std::string& message = "Hi",
              const std::string& signature = "") {
        Form2->Edit4->SetText(signature);
        Form1->Label5->SetCaption(to);
        Form1->ComboBox1->SetText("Me");
        Form1->Memo1->SetText(message);
        // A memo reports no change for text set from code; a key released in it runs the rule.
        testing_support::KeyUp(*Form1->Memo1, VK_END);
        // The key rule must have enabled Send; a failed check stops the test before the click.
        ASSERT_TRUE(Form1->BitBtn7->Enabled());
        // Sounds already played are counted so that SoundsPlayed returns only this send's sounds.
        sounds_played_before_ = sounds_.Played().size();
        Click(*Form1->BitBtn7);
    }

    Texts SoundsPlayed() const {
        return Texts(sounds_.Played().begin() + sounds_played_before_, sounds_.Played().end());
    }
    std::string Sent() const { return PathOf("zSMS-Sent.wav"); }
    std::string Failed() const { return PathOf("zSMS-Fail.wav"); }
    std::string Status() const { return Form1->Label7->Caption(); }

    void ExpectInputsBack() {
        EXPECT_TRUE(Form1->ComboBox1->Enabled());
        EXPECT_TRUE(Form1->Memo1->Enabled());
        EXPECT_TRUE(Form1->ListView1->Enabled());
        EXPECT_TRUE(Form1->BitBtn7->Enabled());
        EXPECT_FALSE(Form1->RxGIF->Visible());
        EXPECT_TRUE(Form1->Label7->Visible());
    }

    // A tray menu item's command, posted as a click on it would (safe from any thread).
    std::function<void()> TrayCommand(const char* item) {
        gui::TMenuItem& chosen = Find<gui::TMenuItem>(*Form12, item);
        HWND window = chosen.GetParentMenu()->Window();
        const UINT command = chosen.Command();
        // Only the menu window handle and command id are captured, so the function touches no
        // control. The command is handled when the UI thread next processes messages.
        return [window, command] { PostMessageA(window, WM_COMMAND, command, 0); };
    }

    std::mutex mutex_;
    Texts queries_, statuses_;
    std::vector<int> markerTops_;
    size_t sounds_played_before_ = 0;
};

TEST_F(Sending, OneRecipientPolledToTheEnd) {
    LogOn();
    Script(
        {Response::Text("Success,a,b"), Response::Text("100,0,1,0"), Response::Text("99,0,0,1")});
    Send("Ann", "Hi, you\r\nthere", "[me]");

    // The submit is type 30 with user, password, sender, numbers and encoded message. Each poll is
    // type 31 with the user and two fields of the reply before it: "a,b" from the submit, then
    // "0,1" from the first poll.
    EXPECT_EQ(queries_, (Texts{"30,demo,demo,Me,111;,Hi%2C%20you%0Athere%0A[me]", "31,demo,a,b",
                               "31,demo,0,1"}));
    EXPECT_EQ(statuses_, (Texts{"Submit message(s)...", kQueued1 + "0 message(s) pending...",
                                kQueued1 + "1 message(s) pending..."}));
    // The marker moves down by 14 after the submit, and again by 14 when the send ends.
    EXPECT_EQ(markerTops_, (std::vector<int>{311, 325, 325}));
    // The last reply "99,0,0,1" gives pending 0, failed 0 and sent 1, and its first field becomes
    // the credits.
    EXPECT_EQ(Status(), kQueued1 + "0 message(s) pending\n\r1 message(s) sent,  0 failed.");
    EXPECT_EQ(Form1->RxGIF->Top(), 339);
    EXPECT_EQ(Form1->Label3->Caption(), "99 Credit(s)");
    EXPECT_EQ(SoundsPlayed(), Texts{Sent()});
    ExpectInputsBack();
}

TEST_F(Sending, EveryCharacterArrivesAndUnmatchedNamesAreNamed) {
    LogOn();
    // The service model gets an account of 100 credits, which three messages bring to 97.
    StandIn().Service().AddAccount("demo", "demo", 100);
    Script({});
    // The text mixes percent signs, a typed "%20", query separators, every line end form, a tab
    // and a byte above 127.
    const std::string typed = "100% & #1 + a,b %20\r\nnext\rCR\nLF\t\xA3";
    Send("Ann;  Dee;  Bob;  Cy", typed);

    const auto messages = StandIn().Service().Messages();
    ASSERT_EQ(messages.size(), 3u);
    Texts numbers;
    for (const auto& message : messages) {
        numbers.push_back(message.number);
        // Only CR LF changes, to LF; the lone CR, lone LF and typed %20 arrive as typed.
        EXPECT_EQ(message.text, "100% & #1 + a,b %20\nnext\rCR\nLF\t\xA3");
    }
    EXPECT_EQ(numbers, (Texts{"111", "222", "333"}));
    const std::string note = "\n\rNo contact found for: Dee";
    // The note naming the unmatched contact follows the counts both while polling and at the end.
    EXPECT_EQ(statuses_.at(1),
              "3 message(s) queued successfully\n\r2 message(s) pending..." + note);
    EXPECT_EQ(Status(),
              "3 message(s) queued successfully\n\r0 message(s) pending\n\r3 message(s) sent,  0 "
              "failed." +
                  note);
    EXPECT_EQ(Form1->Label3->Caption(), "97 Credit(s)");
    EXPECT_EQ(SoundsPlayed(), Texts{Sent()});
}

TEST_F(Sending, RefusalsAndNamesWithoutContacts) {
    LogOn();
    // The failed count is the two numbers sent. A refusal ending in 0 plays no sound, while
    // "Error,3" and an HTTP 500 play the failure sound.
    const struct {
        Response reply;
        const char* status;
        Texts sounds;
    } cases[] = {
        {Response::Text("Error,0"), "2 message(s) failed, Error,0", {}},
        {Response::Text("Error,3"), "2 message(s) failed, Error,3", {Failed()}},
        {Response::Status(500), "2 message(s) failed, failed", {Failed()}},
    };
    for (const auto& c : cases) {
        // queries_ keeps growing across sends, so it is cleared to count only this case's
        // requests.
        queries_.clear();
        Script({c.reply});
        Send("Ann;  Bob");
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(SoundsPlayed(), c.sounds) << c.status;
        EXPECT_EQ(queries_.size(), 1u) << "no poll after a refusal";
        ExpectInputsBack();
    }

    queries_.clear();
    // No name matches, so no request is made at all.
    Send("Dee;  Eve");
    EXPECT_TRUE(queries_.empty());
    EXPECT_EQ(Status(), "No message(s) sent.\n\rNo contact found for: Dee, Eve");
    EXPECT_EQ(SoundsPlayed(), Texts{});
    ExpectInputsBack();
}

TEST_F(Sending, GatewayTemplateFilledAndItsReplyJudged) {
    LogOn(true);
    // The user and password include characters that the gateway query has to encode.
    Form2->ComboBox1->SetText("http://");
    Form2->Edit1->SetText(
        StandIn().Host() +
        "/send?user=%USERNAME%&pass=%Password%&from=%from%&to=%TO%&msg=%message%");
    Form2->Edit2->SetText("gw user");
    Form2->MaskEdit1->SetText("p&w%to%");
    const struct {
        const char* answer;
        bool sent;
    } cases[] = {
        {"Message SENT", true}, {"0 delivered", true}, {"OK", false}, {"Message not sent", false}};
    for (const auto& c : cases) {
        StandIn().Gateway().SetAnswer(c.answer);
        Send("Bob", "1+1, done", "[me]");
        // The status shows the gateway's reply text as it came back.
        EXPECT_EQ(Status(), c.answer);
        EXPECT_EQ(SoundsPlayed(), Texts{c.sent ? Sent() : Failed()}) << c.answer;
        ExpectInputsBack();
    }
    // The gateway's parsed query gives back the decoded values of the last request.
    const auto request = StandIn().Gateway().Requests().back();
    EXPECT_EQ(request.at("user"), "gw user");
    EXPECT_EQ(request.at("pass"), "p&w%to%");
    EXPECT_EQ(request.at("from"), "Me");
    EXPECT_EQ(request.at("to"), "222;");
    // The comma and plus arrive unchanged, and the signature follows a newline.
    EXPECT_EQ(request.at("msg"), "1+1, done\n[me]");
    // Nothing reached the service path on the gateway road.
    EXPECT_EQ(ServiceQueries(), Texts{});
}

TEST_F(Sending, TwentyFailedPollsEndWithTheLastKnownCounts) {
    LogOn();
    std::vector<uint32_t> pauses;
    // Each pause the send takes is recorded through the hook, so the growth can be checked.
    messenger::SetSendPause([&pauses](uint32_t ms) { pauses.push_back(ms); });
    std::vector<Response> replies{Response::Text("Success,1,1"), Response::Text("100,1,2,0"),
                                  Response::Text("100,1,busy,0")};
    // The last reply, an HTTP 500, repeats for every later request.
    replies.push_back(Response::Status(500));
    Script(replies);
    Send("Ann");

    ASSERT_EQ(queries_.size(), 22u);  // the submit, one good poll and twenty failed ones
    // The service's pace while it answers, then pauses that grow to seconds: over a minute in all.
    ASSERT_EQ(pauses.size(), 21u);
    // The first two pauses follow the submit and the good poll. The busy reply is the first failed
    // poll and already lengthens the pause.
    EXPECT_EQ(pauses[0], 10u);
    EXPECT_EQ(pauses[1], 10u);
    EXPECT_GT(pauses[2], 10u);
    EXPECT_GE(std::accumulate(pauses.begin(), pauses.end(), uint64_t{0}), 60000u);
    // The final poll still carries "1,2" from the last good reply.
    EXPECT_EQ(queries_.back(), "31,demo,1,2");
    EXPECT_EQ(Status(), kQueued1 +
                            "2 message(s) pending\n\r0 message(s) sent,  1 failed.\n\r"
                            "The final status is unknown.");
    // The good poll's first field does not change the credits; they stay at 250 since no final
    // reply came.
    EXPECT_EQ(Form1->Label3->Caption(), "250 Credit(s)");
    // An unknown end plays the failure sound.
    EXPECT_EQ(SoundsPlayed(), Texts{Failed()});
    ExpectInputsBack();
}

TEST_F(Sending, AServiceThatStopsAnsweringEndsThePollAfterFifteenMinutes) {
    LogOn();
    net::HttpLimits limits;
    // A silent reply ends after this idle span of 300 ms.
    limits.idleMs = 300;
    bSource::SetLimits(limits);
    // Each reading of the clock is eight minutes after the one before.
    uint64_t now = 0;
    // Two readings already span sixteen minutes, past the fifteen-minute bound, so the poll ends
    // after the first silent request instead of waiting for twenty failures.
    messenger::SetSendClock([&now] { return now += 8 * 60 * 1000; });
    Script({Response::Text("Success,1,1"), Response::Text("100,0,1,0"), Response::Silent()});
    Send("Ann");

    EXPECT_EQ(queries_.size(), 3u);
    EXPECT_EQ(Status(), kQueued1 +
                            "1 message(s) pending\n\r0 message(s) sent,  0 "
                            "failed.\n\rThe final status is unknown.");
    EXPECT_EQ(SoundsPlayed(), Texts{Failed()});
    ExpectInputsBack();
}

TEST_F(Sending, SendStaysOffWhileAPollRunsThroughLogOffOpenAndActivation) {
    LogOn();
    const auto logOff = TrayCommand("LogOff1");
    const auto open = TrayCommand("OpenzemblySMS1");
    HWND composer = Form1->Handle();
    std::vector<bool> sendEnabled;
    Script({Response::Text("Success,1,1"), Response::Text("100,0,1,0"), Response::Text("100,0,1,0"),
            Response::Text("99,0,0,1")},
           [&](size_t i) {
               // Send's state is recorded at each request while the composer waits.
               sendEnabled.push_back(Form1->BitBtn7->Enabled());
               if (i == 1) {
                   // During the first poll the tray's Log Off and Open are posted, to be handled
                   // while the send still waits.
                   logOff();
                   open();
               }
               // Switching away and back.
               if (i == 2) PostMessageA(composer, WM_ACTIVATE, WA_ACTIVE, 0);
           });
    Send("Ann");

    EXPECT_TRUE(Form1->Visible());
    // Send stayed disabled at all four requests, through log-off, reopening and reactivation.
    EXPECT_EQ(sendEnabled, (std::vector<bool>{false, false, false, false}));
    ExpectInputsBack();
}

TEST_F(Sending, ExitDuringAPollEndsTheProgramWithTheSettingsWritten) {
    // EXPECT_EXIT runs the block in a child process; the parent then reads the settings file it
    // left.
    EXPECT_EXIT(
        {
            gui::SetProcessEnder(nullptr);
            LogOn();
            const auto exit = TrayCommand("Exit2");
            Script({Response::Text("Success,1,1"), Response::Text("100,0,1,0")}, [exit](size_t i) {
                // Exit is posted during the first poll.
                if (i == 1) exit();
            });
            Send("Ann");
            // Only the end of the process may stop the poll (abort would wait on its box).
            ExitProcess(1);
        },
        ::testing::ExitedWithCode(0), "");
    // The sender typed in the composer was saved as From Last before the process ended.
    EXPECT_NE(ReadFile("zemblySMS.ini").find("\r\nFrom Last=Me\r\n"), std::string::npos);
}

TEST_F(Sending, LogOffAndCancelDuringAPollLeaveTheSendToEnd) {
    LogOn();
    // This file's user differs from the logon, so a read of the file shows in the next poll.
    WriteFile("zemblySMS.ini", "[zemblySMS 2.00]\r\nUsername=other\r\n");
    Form2->Show();
    const auto logOff = TrayCommand("LogOff1");
    HWND cancel = Form2->BitBtn2->Handle();
    Script({Response::Text("Success,1,1"), Response::Text("100,0,1,0"), Response::Text("99,0,0,1")},
           [&](size_t i) {
               if (i == 1) {
                   // Cancel on the open settings dialog and then Log Off are posted during the
                   // first poll.
                   PostMessageA(cancel, BM_CLICK, 0, 0);
                   logOff();
               }
           });
    Send("Ann");

    // The settings read between the polls gave the second poll its user.
    EXPECT_EQ(queries_, (Texts{"30,demo,demo,Me,111;,Hi", "31,demo,1,1", "31,other,0,1"}));
    // The dialog closed and log-off hid the composer and showed the logon window, yet the send
    // still reached its final status.
    EXPECT_FALSE(Form2->Visible());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(Form12->Visible());
    EXPECT_EQ(Status(), kQueued1 + "0 message(s) pending\n\r1 message(s) sent,  0 failed.");
    EXPECT_EQ(SoundsPlayed(), Texts{Sent()});
    ExpectInputsBack();
}

}  // namespace
}  // namespace messengertest
