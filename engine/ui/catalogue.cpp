/*
 * Parses a compiled gettext catalogue into a map from English text to translated forms, and looks
 * up screen texts in it. fromMo() checks each offset against the input and copies the strings, so
 * the catalogue does not depend on the bytes afterwards. localize() tries the exact text first;
 * failing that, numbersPattern() turns its digits into %d for a second lookup, pick() chooses the
 * plural form and fill() puts the digits back.
 */
#include "engine/ui/catalogue.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;

struct Reader {
    std::string_view bytes;
    bool swap = false;
    bool u32(std::size_t at, std::uint32_t& out) const {
        // The first test keeps the unsigned subtraction from wrapping. memcpy is used because the
        // offset need not be aligned.
        if (at > bytes.size() || bytes.size() - at < 4) return false;
        std::uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        out = swap ? __builtin_bswap32(v) : v;
        return true;
    }
    // Entry i of a table of (length, offset) pairs.
    bool string(std::uint32_t table, std::uint32_t i, std::string_view& out) const {
        std::uint32_t length = 0, offset = 0;
        if (!u32(std::size_t{table} + std::size_t{i} * 8, length) ||
            !u32(std::size_t{table} + std::size_t{i} * 8 + 4, offset))
            return false;
        // Written as a subtraction so that offset + length cannot overflow. The result is a view
        // into bytes and lives no longer than they do.
        if (offset > bytes.size() || bytes.size() - offset < length) return false;
        out = bytes.substr(offset, length);
        return true;
    }
};

// "a\0b" gives {"a", "b"}, and an empty input gives one empty string, so the result has at least
// one element.
std::vector<std::string> splitNul(std::string_view s) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = s.find('\0', from);
        parts.emplace_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// "nplurals=2; plural=(n != 1);" from the header entry.
std::string_view pluralExpression(std::string_view header) {
    const std::size_t line = header.find("Plural-Forms:");
    if (line == std::string_view::npos) return {};
    std::string_view rest = header.substr(line);
    rest = rest.substr(0, rest.find('\n'));
    // The search passes over "nplurals=", where an s stands before the equals sign. The example
    // above yields "(n != 1)".
    const std::size_t p = rest.find("plural=");
    if (p == std::string_view::npos) return {};
    rest = rest.substr(p + 7);
    return rest.substr(0, rest.find(';'));
}

struct Pattern {
    std::string key;                   // the text with %d for every run of digits
    std::vector<std::string> numbers;  // the runs, in order
};

// "50% of 3" gives the key "%d%% of %d" and the numbers "50" and "3". They stay strings, so "05"
// is put back with its zero.
Pattern numbersPattern(std::string_view text) {
    Pattern p;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] >= '0' && text[i] <= '9') {
            std::size_t j = i;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
            p.numbers.emplace_back(text.substr(i, j - i));
            p.key += "%d";
            i = j;
        } else {
            if (text[i] == '%') p.key += '%';  // a literal percent sign is written %% in a format
            p.key += text[i++];
        }
    }
    return p;
}

// Puts the numbers into a translated format: %d takes the next, %N$d the Nth, %% is a percent sign.
std::string fill(std::string_view format, const std::vector<std::string>& numbers) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1, position = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            position = position * 10 + static_cast<std::size_t>(format[j++] - '0');
        const bool positional = j < format.size() && format[j] == '$' && position > 0;
        if (positional) ++j;
        // Digits count only when a $ follows, so "%5d" is copied as ordinary text. With the
        // numbers 3 and 7, "%2$d" gives 7 and does not advance next; a number that does not exist
        // adds nothing.
        if (j < format.size() && format[j] == 'd' && (positional || j == i + 1)) {
            const std::size_t which = positional ? position - 1 : next++;
            if (which < numbers.size()) out += numbers[which];
            i = j;
        } else {
            out += '%';
        }
    }
    return out;
}

}  // namespace

std::optional<Catalogue> Catalogue::fromMo(std::string_view bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<Catalogue> {
        if (error) *error = why;
        return std::nullopt;
    };
    Reader r{bytes};
    std::uint32_t magic = 0;
    if (!r.u32(0, magic)) return fail("too short");
    if (magic != kMagic) {
        // A magic that matches only after swapping means the file has the other byte order, so
        // later reads swap too.
        r.swap = true;
        if (!r.u32(0, magic) || magic != kMagic) return fail("not a catalogue");
    }
    std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!r.u32(4, revision) || !r.u32(8, count) || !r.u32(12, originals) || !r.u32(16, translations))
        return fail("too short");
    if ((revision >> 16) > 1) return fail("unknown revision");
    Catalogue c;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view id, str;
        if (!r.string(originals, i, id) || !r.string(translations, i, str))
            return fail("a string lies outside the file");
        // The entry with an empty id is the header. It supplies the plural rule and is not stored
        // as a text; without an expression the default rule stays.
        if (id.empty()) {
            const std::string_view expression = pluralExpression(str);
            if (!expression.empty()) {
                auto rule = PluralRule::parse(expression);
                if (!rule) return fail("the plural expression does not parse");
                c.rule_ = std::move(*rule);
            }
            continue;
        }
        const std::size_t nul = id.find('\0');
        Entry e;
        // A NUL in the id separates singular from plural, as in "%d day\0%d days"; the
        // translation's forms are separated the same way.
        e.plural = nul != std::string_view::npos;
        e.forms = splitNul(str);
        // An empty translation is an untranslated entry: English shows.
        if (e.forms.empty() || e.forms[0].empty()) continue;
        // The English plural finds the entry too: the game may draw either English form.
        if (e.plural) c.entries_.emplace(std::string(id.substr(nul + 1)), e);
        // This comes last because it moves e, which the plural key above has to copy first.
        // emplace keeps the earlier entry when a key repeats.
        c.entries_.emplace(std::string(id.substr(0, nul)), std::move(e));
    }
    return c;
}

const Catalogue::Entry* Catalogue::find(std::string_view english) const {
    auto it = entries_.find(english);
    return it == entries_.end() ? nullptr : &it->second;
}

// An index past the stored forms falls back to the last one: index 2 with two forms gives
// forms[1]. back() is valid because fromMo() stores no entry without forms.
std::string Catalogue::pick(const Entry& entry, unsigned long n) const {
    const unsigned long i = entry.plural ? rule_.index(n) : 0;
    return i < entry.forms.size() ? entry.forms[i] : entry.forms.back();
}

std::string Catalogue::translate(std::string_view english) const {
    const Entry* e = find(english);
    return e ? e->forms[0] : std::string(english);
}

std::string Catalogue::translatePlural(std::string_view singular, std::string_view plural,
                                       unsigned long n) const {
    const Entry* e = find(singular);
    // Without an entry the English rule applies. Either way %d stays in the result; only
    // localize() fills numbers in.
    if (!e) return std::string(n == 1 ? singular : plural);
    return pick(*e, n);
}

bool Catalogue::covers(std::string_view text) const { return find(text) || find(numbersPattern(text).key); }

std::string Catalogue::localize(std::string_view text) const {
    if (entries_.empty() || text.empty()) return std::string(text);
    // Exact entries win, so one for "Level 1" is used before "Level %d".
    if (const Entry* e = find(text)) return e->forms[0];
    const Pattern p = numbersPattern(text);
    if (p.numbers.empty()) return std::string(text);
    const Entry* e = find(p.key);
    if (!e) return std::string(text);
    // The first number alone chooses the form, "2 of 5" by 2, and the length limit keeps stoul
    // from throwing on a long run of digits.
    const std::string& first = p.numbers.front();
    // Longer than a count can be: the last form, as for any large number.
    const unsigned long n = first.size() > 9 ? 1000000000UL : std::stoul(first);
    return fill(pick(*e, n), p.numbers);
}

}  // namespace engine
