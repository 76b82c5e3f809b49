/*
 * Turns each status reply into the next request's fields, its pause and an outcome. A reply whose
 * pending field is all digits resets the failure count and replaces the carried fields. Any other
 * reply counts as a failure.
 */
#include "StatusPoll.h"

namespace messenger {

namespace {

bool IsNumber(const std::string& field) {
    if (field.empty()) return false;
    for (char c : field)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

StatusPoll::StatusPoll(const std::string& submitReply, uint64_t firstPollMs)
    : field1_(AccountServiceProtocol::ReplyField(submitReply, 1)),
      field2_(AccountServiceProtocol::ReplyField(submitReply, 2)),
      firstPollMs_(firstPollMs) {}

uint32_t StatusPoll::PauseMs() const {
    if (failedInARow_ == 0) return kPauseMs;
    uint32_t pause = kFirstRetryPauseMs;
    // Example: with three failures in a row the pause is 250, then 500, then 1000 ms. From six
    // failures the pause is capped at 5000.
    for (int failed = 1; failed < failedInARow_ && pause < kLongestPauseMs; ++failed) pause *= 2;
    return pause < kLongestPauseMs ? pause : kLongestPauseMs;
}

StatusPoll::Outcome StatusPoll::Take(const std::string& reply, uint64_t nowMs) {
    const PollStatus status = AccountServiceProtocol::ReadStatus(reply);
    if (IsNumber(status.pending)) {
        failedInARow_ = 0;
        field1_ = status.failed;
        field2_ = status.pending;
        lastKnown_ = status;
        if (AccountServiceProtocol::PollFinished(reply)) return Outcome::Finished;
    } else {
        ++failedInARow_;
    }
    // A clock reading before the first poll counts as zero elapsed instead of wrapping.
    const uint64_t elapsed = nowMs >= firstPollMs_ ? nowMs - firstPollMs_ : 0;
    if (failedInARow_ >= kFailedPollLimit || elapsed >= kTimeLimitMs) return Outcome::GaveUp;
    return Outcome::Pending;
}

}  // namespace messenger
