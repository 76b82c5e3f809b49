/*
 * Turns the To: text into names, then matches them against the contact records to build the number
 * lists for both sending roads.
 */
#include "Recipients.h"

#include <algorithm>

#include "ContactsFile.h"
#include "MessageCounter.h"
#include "TextToolkit.h"

namespace messenger {

namespace {

// Send cuts the number at a second "|", as it always has for records that hold one.
std::string NumberToSend(const std::string& record) {
    // The ";" is appended after every number, so joined numbers come out as "a;b;".
    return text::GetFieldOf(record, 1, "|", true) + ";";
}

}  // namespace

// Because find starts at start and substr takes the rest at npos, adjacent separators give an
// empty name and a trailing separator gives an empty last name.
std::vector<std::string> RecipientNames(const std::string& toText) {
    std::vector<std::string> names;
    if (toText.empty()) return names;
    const std::string separator = kRecipientSeparator;
    size_t start = 0;
    for (;;) {
        const size_t end = toText.find(separator, start);
        names.push_back(toText.substr(start, end - start));
        if (end == std::string::npos) return names;
        start = end + separator.size();
    }
}

ServiceRecipients FindServiceRecipients(const std::string& toText,
                                        const std::vector<std::string>& records) {
    ServiceRecipients found;
    std::vector<std::string> seen;
    for (const std::string& name : RecipientNames(toText)) {
        // seen holds the names already handled, which drops repeated names.
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        seen.push_back(name);
        const int before = found.messages;
        for (const std::string& record : records) {
            if (ContactName(record) != name) continue;
            found.numbers += NumberToSend(record);
            ++found.messages;
        }
        // A name is unmatched only when no record added a message for it.
        if (found.messages == before) found.unmatched.push_back(name);
    }
    return found;
}

std::string GatewayNumbers(const std::string& toText, const std::vector<std::string>& records) {
    // The search runs from the end, so the last matching record wins. The comparison uses the
    // whole To: text, not its split names.
    for (auto record = records.rbegin(); record != records.rend(); ++record)
        if (ContactName(*record) == toText) return NumberToSend(*record);
    return {};
}

}  // namespace messenger
