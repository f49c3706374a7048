/*
 * Decides whether the key and value of a --setting are acceptable, from one compile-time table of
 * rules. check() finds the key's rule, tests the value by the rule's kind and returns nothing on
 * success or a complete error message on refusal; keys() lists the same table. Values are only
 * tested here, neither converted for the caller nor stored.
 */
#include "app/setting_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/printable.h"

namespace app {

namespace {

enum class Kind { Text, Flag, Number, Whole, Choice };

// min and max are both inclusive and are read for Number and Whole alone; a Choice fills them with
// 0 just to reach choices. The views point at string literals, which outlive every use.
struct Rule {
    std::string_view key;
    Kind kind;
    double min = 0.0;
    double max = 0.0;
    std::string_view choices = {};  // for a Choice: the words it takes, separated by '|'
};

// A double holds this value exactly, so comparing against it loses nothing.
constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kDay = 86400.0;

// The size is deduced, so a new setting needs one more line here. Keys match exactly, case
// included, and should stay unique because check() keeps the last match.
constexpr std::array kRules = {
    Rule{"AppIdentifier", Kind::Text},
    Rule{"RemoteConfigUrl", Kind::Text},
    Rule{"RemoteConfigMaxBytes", Kind::Whole, 1, kIntMax},
    Rule{"AdsStatus", Kind::Flag},
    Rule{"NetAAppId", Kind::Text},
    Rule{"NetABannerId", Kind::Text},
    Rule{"NetAInterstitialId", Kind::Text},
    Rule{"NetARewardedVideoId", Kind::Text},
    Rule{"NetBSdkKey", Kind::Text},
    Rule{"NetCAdId", Kind::Text},
    Rule{"NetCTestMode", Kind::Flag},
    Rule{"NetAFillRate", Kind::Number, 0, 1},
    Rule{"NetBFillRate", Kind::Number, 0, 1},
    Rule{"NetCFillRate", Kind::Number, 0, 1},
    Rule{"NetALoadDelay", Kind::Number, 0, 3600},
    Rule{"NetBLoadDelay", Kind::Number, 0, 3600},
    Rule{"NetCLoadDelay", Kind::Number, 0, 3600},
    Rule{"AdShowSeconds", Kind::Number, 0.1, 3600},
    Rule{"NetConnectTimeoutSeconds", Kind::Number, 0.001, kDay},
    Rule{"NetTimeoutSeconds", Kind::Number, 0.001, kDay},
    Rule{"NetMaxBodyBytes", Kind::Whole, 1, kIntMax},
    Rule{"CrossPromoConfigFileUrl", Kind::Text},
    Rule{"SelfCrossPromoConfigFileUrl", Kind::Text},
    Rule{"NativeAdsConfigFileUrl", Kind::Text},
    Rule{"MoreAppsConfigFileUrl", Kind::Text},
    Rule{"CrossPromoMaxDescriptorBytes", Kind::Whole, 1, kIntMax},
    Rule{"CrossPromoMaxIconBytes", Kind::Whole, 1, kIntMax},
    Rule{"StoreWebUrl", Kind::Text},
    Rule{"CrossPromoLog", Kind::Flag},
    Rule{"ProgramWarmUp", Kind::Flag},
    Rule{"LogoUrl", Kind::Text},
    Rule{"PrivacyPolicyUrl", Kind::Text},
    Rule{"DeveloperPageUrl", Kind::Text},
    Rule{"Traffic", Kind::Choice, 0, 0, "off|light|normal"},
    Rule{"LocaleDir", Kind::Text},
};

// Compares whole words. In "off|light|normal" the bars are at 3 and 9, giving "off", "light" and,
// with the end at 16 standing in for a bar, "normal"; at then becomes 17 and the loop ends.
bool isChoice(std::string_view choices, std::string_view v) {
    for (std::size_t at = 0; at <= choices.size();) {
        const std::size_t bar = std::min(choices.find('|', at), choices.size());
        if (choices.substr(at, bar - at) == v) return true;
        at = bar + 1;
    }
    return false;
}

// "off|light|normal" as "off, light or normal".
std::string spelled(std::string_view choices) {
    std::string out(choices);
    const std::size_t last = out.rfind('|');
    for (std::size_t at = out.find('|'); at != std::string::npos && at < last; at = out.find('|', at))
        out.replace(at, 1, ", ");
    // Searched for again because the text has grown: in "off|light|normal" the last bar has moved
    // from 9 to 10.
    if (last != std::string::npos) out.replace(out.rfind('|'), 1, " or ");
    return out;
}

// The values Settings::getBool reads.
bool isFlag(std::string_view v) {
    // The spelling must match exactly, so "TRUE" and an empty value are refused.
    for (std::string_view f : {"true", "True", "1", "yes", "false", "False", "0", "no"})
        if (v == f) return true;
    return false;
}

std::string number(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::optional<std::string> SettingRules::check(std::string_view key, std::string_view value) {
    const Rule* rule = nullptr;
    for (const Rule& r : kRules)
        if (r.key == key) rule = &r;
    if (!rule)
        return "--setting takes a known KEY (docs/settings.md lists them), not \"" + printable(key) + "\"";
    // Every refusal below reads head, what is expected, then got, as in: --setting NetAFillRate
    // takes a number from 0 to 1, not "2". The key goes into head unescaped, since by now it
    // equals one from the table.
    const std::string got = ", not \"" + printable(value) + "\"";
    const std::string head = "--setting " + std::string(key) + " takes ";
    switch (rule->kind) {
        case Kind::Text:
            return std::nullopt;
        case Kind::Choice:
            if (isChoice(rule->choices, value)) return std::nullopt;
            return head + spelled(rule->choices) + got;
        case Kind::Flag:
            if (isFlag(value)) return std::nullopt;
            return head + "true or false" + got;
        case Kind::Number:
        case Kind::Whole: {
            double v = 0.0;
            bool read = false;
            if (rule->kind == Kind::Whole) {
                long long n = 0;
                // from_chars skips no spaces and takes no leading plus; requiring it to stop at
                // the end also refuses "10px" and "1.5". A number too big for long long sets ec,
                // while 9999999999 is read and then fails the range test.
                auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                read = ec == std::errc() && p == value.data() + value.size();
                v = static_cast<double>(n);
            } else {
                auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
                // from_chars also reads "inf" and "nan", which isfinite turns away.
                read = ec == std::errc() && p == value.data() + value.size() && std::isfinite(v);
            }
            if (read && v >= rule->min && v <= rule->max) return std::nullopt;
            return head + (rule->kind == Kind::Whole ? "a whole number" : "a number") + " from " +
                   number(rule->min) + " to " + number(rule->max) + got;
        }
    }
    return std::nullopt;
}

// Keys come in table order, and the views stay valid after the vector is gone.
std::vector<std::string_view> SettingRules::keys() {
    std::vector<std::string_view> out;
    out.reserve(kRules.size());
    for (const Rule& r : kRules) out.push_back(r.key);
    return out;
}

}  // namespace app
