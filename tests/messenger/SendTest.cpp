/*
 * Unit checks of the send path's standalone functions. They cover how a message and signature are
 * encoded for the service query, and how selected names become numbers on the service and gateway
 * roads. They also cover the status poll's failed-reply count, pauses and time bound, the gateway
 * template fill, and how a gateway reply is judged. Each test calls a function with fixed inputs
 * and compares exact strings or outcomes. StatusPoll is the only stateful piece: it is fed replies
 * through Take with a clock value in milliseconds, then read back through PauseMs and its field
 * accessors.
 */
#include <gtest/gtest.h>

#include "Gateway.h"
#include "MessageEncoding.h"
#include "Recipients.h"
#include "SendStatus.h"
#include "StatusPoll.h"

namespace messenger {
namespace {

using Names = std::vector<std::string>;

TEST(SendEncoding, MessageAndSignature) {
    // CR LF becomes one %0A, the comma and blank are percent-encoded, and the signature follows
    // the text after its own %0A.
    EXPECT_EQ("Hi%2C%20you%0Athere%0A[me]", EncodeMessage("Hi, you\r\nthere", "[me]"));
    EXPECT_EQ("Hi", EncodeMessage("Hi", ""));
    // Typed escapes arrive as typed; characters that would cut or alter the request are encoded.
    EXPECT_EQ("100%2520%25", EncodeText("100%20%"));
    EXPECT_EQ("a%23b%26c%2Bd%0Ae%0Df%09%7F%A3", EncodeText("a#b&c+d\ne\rf\t\x7F\xA3"));
    // Each CR LF pair collapses to one %0A while a lone CR stays as %0D, so these five bytes give
    // three codes.
    EXPECT_EQ("%0A%0D%0A", EncodeText("\r\n\r\r\n"));
    // An empty message still gets the separator before a non-empty signature.
    EXPECT_EQ("%0A%2C", EncodeMessage("", ","));
}

TEST(SendRecipients, ServiceRoad) {
    const Names records{"Bob|222", "Ann|111", "Cy|333|x", "Ann|444", "ann|555"};
    ServiceRecipients found = FindServiceRecipients("Ann;  Bob;  Cy", records);
    // Numbers follow the order of the selected names, and within one name the order of the
    // records. Ann gives 111 then 444, Bob 222, then Cy 333 from a record with a third field.
    // "ann|555" does not match Ann.
    EXPECT_EQ("111;444;222;333;", found.numbers);
    // One message per number submitted: the counts read agree with what the service got.
    EXPECT_EQ(4, found.messages);
    EXPECT_EQ(Names{}, found.unmatched);

    // Names with no record are listed in selection order and leave no trace in the numbers.
    found = FindServiceRecipients("Dee;  Bob;  Eve", records);
    EXPECT_EQ("222;", found.numbers);
    EXPECT_EQ(1, found.messages);
    EXPECT_EQ((Names{"Dee", "Eve"}), found.unmatched);

    // Two selected contacts of one name reach each of its numbers once.
    found = FindServiceRecipients("Ann;  Ann", records);
    EXPECT_EQ("111;444;", found.numbers);
    EXPECT_EQ(2, found.messages);
    // A name holding ";" is one name.
    EXPECT_EQ("9;1;", FindServiceRecipients("a;b;  c", {"c|1", "a;b|9"}).numbers);
}

TEST(SendRecipients, GatewayRoadTakesTheLastRecordOfTheWholeName) {
    const Names records{"Ann|111", "Ann|444", "Bob|2"};
    // On this road only Ann's last record is used, and a two-name selection is one whole name
    // matching no record, so it yields an empty list.
    EXPECT_EQ("444;", GatewayNumbers("Ann", records));
    EXPECT_EQ("", GatewayNumbers("Ann;  Bob", records));
}

TEST(SendPoll, FailedPollsKeepTheLastGoodFieldsAndEndAtTwenty) {
    // The fields read below come from the first good reply: its second and third fields, "0" and
    // "3".
    StatusPoll poll("Success,a,b", 0);
    EXPECT_EQ(StatusPoll::Outcome::Pending, poll.Take("100,0,3,1", 1));
    for (int i = 1; i < StatusPoll::kFailedPollLimit; ++i) {
        // Odd rounds send a plain failure and even rounds a reply whose third field is not a
        // number. Both count as failed, and neither replaces the kept fields.
        const char* reply = i % 2 ? "failed" : "100,0,busy,1";
        ASSERT_EQ(StatusPoll::Outcome::Pending, poll.Take(reply, 1 + i)) << "failed poll " << i;
        EXPECT_EQ("0", poll.Field1());
        EXPECT_EQ("3", poll.Field2());
    }
    // This is the kFailedPollLimit-th failed reply since the last good one, so the poll gives up.
    EXPECT_EQ(StatusPoll::Outcome::GaveUp, poll.Take("failed", 100));
    // The last known counts add pending 3, sent 1 and failed 0 under the queued line, each line
    // ending in "\n\r".
    EXPECT_EQ(
        "1 message(s) queued successfully\n\r3 message(s) pending\n\r1 message(s) sent,  0 "
        "failed.\n\rThe final status is unknown.",
        UnknownFinalStatus(1, poll.LastKnown()));
    // With no known counts, only the queued line and the unknown note remain.
    EXPECT_EQ("2 message(s) queued successfully\n\rThe final status is unknown.",
              UnknownFinalStatus(2, std::nullopt));
    // A failure among the final counts plays the failure sound (the composer's sends end sent).
    EXPECT_TRUE(FinalSounds(PollStatus{"9", "1", "0", "0"}).failed);
}

TEST(SendPoll, PausesGrowAfterFailedPollsSoThatTheBoundSpansAMinute) {
    StatusPoll poll("Success,a,b", 0);
    EXPECT_EQ(StatusPoll::kPauseMs, poll.PauseMs());
    poll.Take("100,0,3,1", 0);
    // After a good reply the pause is 10 ms rather than the default kPauseMs.
    EXPECT_EQ(10u, poll.PauseMs());
    uint64_t outage = 0;
    uint32_t last = 0;
    // Across the failed polls below the limit, each pause is no shorter than the one before and at
    // most five seconds, and together they span at least a minute.
    for (int failed = 1; failed < StatusPoll::kFailedPollLimit; ++failed) {
        ASSERT_EQ(StatusPoll::Outcome::Pending, poll.Take("failed", 0));
        const uint32_t pause = poll.PauseMs();
        EXPECT_GE(pause, last) << "after failed poll " << failed;
        EXPECT_LE(pause, 5000u) << "after failed poll " << failed;
        last = pause;
        outage += pause;
    }
    EXPECT_GE(outage, 60000u);
    EXPECT_EQ(StatusPoll::Outcome::GaveUp, poll.Take("failed", 0));
    // A good reply brings the service's own pace back.
    StatusPoll again("Success,a,b", 0);
    // Five failures lengthen the pause; one good reply sets it back to 10 ms.
    for (int failed = 0; failed < 5; ++failed) again.Take("failed", 0);
    again.Take("100,0,3,1", 0);
    EXPECT_EQ(10u, again.PauseMs());
}

TEST(SendPoll, AGoodReplyRestartsTheCountAndFifteenMinutesEndIt) {
    // The start time is 5000 ms, and the time limit counts from there.
    StatusPoll poll("Success,a,b", 5000);
    // Nineteen failures stay below the limit. The good reply restarts the count, so another
    // nineteen still leave the poll pending.
    for (int i = 0; i < 19; ++i) poll.Take("failed", 5000);
    EXPECT_EQ(StatusPoll::Outcome::Pending, poll.Take("1,0,1,0", 5000));
    for (int i = 0; i < 19; ++i) poll.Take("failed", 5000);
    // One millisecond short of kTimeLimitMs after the start the poll goes on. At exactly that
    // span, a reply that is not final gives up.
    EXPECT_EQ(StatusPoll::Outcome::Pending,
              poll.Take("1,0,1,0", 5000 + StatusPoll::kTimeLimitMs - 1));
    EXPECT_EQ(StatusPoll::Outcome::GaveUp, poll.Take("1,0,1,0", 5000 + StatusPoll::kTimeLimitMs));
    // A final reply still counts after the time is up.
    EXPECT_EQ(StatusPoll::Outcome::Finished,
              StatusPoll("Success", 0).Take("1,0,0,1", StatusPoll::kTimeLimitMs * 2));
}

TEST(SendGateway, TemplateFilledInOnePass) {
    // The user, password and sender hold a blank, "&" and "%to%", and are encoded on the way in.
    // The numbers and the already encoded message go in as given.
    GatewayValues values{"u ser", "p&w", "%to%", "111;", "Hi%20there"};
    EXPECT_EQ("https://gw.example/s?u=u%20ser&p=p%26w&f=%25to%25&t=111;&m=Hi%20there",
              GatewayAddress("https://",
                             "gw.example/s?u=%USERNAME%&p=%Password%&f=%from%&t=%TO%&m=%message%",
                             values));
    values = GatewayValues{};
    // Placeholders match in any case and every occurrence is filled, while an unclosed "%to" stays
    // as text. A value containing "%to%" is not filled again, as the first check shows.
    EXPECT_EQ("http://gw/?t=&t2=&x=%to",
              GatewayAddress("http://", "gw/?t=%to%&t2=%to%&x=%to", values));
}

TEST(SendGateway, FailureWordsOutweighSuccessWords) {
    // These replies hold a success word in some case. The next list holds a failure word that wins
    // even beside "sent", or no success word at all ("OK", empty).
    for (const char* reply : {"Message SENT", "0 delivered", "success", "Delivered OK"})
        EXPECT_TRUE(GatewaySucceeded(reply)) << reply;
    for (const char* reply : {"OK", "failed", "Message not sent", "Unsuccessful", "ERROR: sent",
                              "Not Delivered", "invalid number, sent", "Access denied", ""})
        EXPECT_FALSE(GatewaySucceeded(reply)) << reply;
}

}  // namespace
}  // namespace messenger
