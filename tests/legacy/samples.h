// Real text to convert and detect: Sorani paragraphs in Unicode as a
// Kurdish writer types them today, and Arabic and Persian beside them.
#pragma once

#include <array>
#include <string_view>

namespace quvex::samples {

// Six Unicode Sorani paragraphs, used as round-trip and detection inputs. Between them they hold
// the Sorani letters, Kurdish digits, guillemets, a semicolon and the Arabic comma.
inline constexpr std::array<std::u32string_view, 6> kSorani{
    U"کوردستان وڵاتێکی شاخاوییە و خەڵکەکەی بە زمانی کوردی قسە دەکەن. زمانی کوردی چەند "
    U"شێوەزارێکی هەیە، وەک سۆرانی و کورمانجی.",
    U"هەولێر پایتەختی هەرێمی کوردستانە و یەکێکە لە کۆنترین شارەکانی جیهان کە بەردەوام "
    U"خەڵکی تێدا ژیاون.",
    U"لە ساڵی ١٩٩١ەوە پەروەردە بە زمانی کوردی گەشەی کردووە. ئێمە هەموومان دەمانەوێت "
    U"منداڵەکانمان بە زمانی دایکیان بخوێنن و بنووسن.",
    U"یەکەمین ڕۆژنامەی کوردی لە ساڵی ١٨٩٨ لە قاهیرە دەرچوو و ناوی «کوردستان» بوو.",
    U"بەهار لە کوردستان زۆر جوانە؛ چیاکان سەوز دەبن، گوڵ لە هەموو شوێنێک دەپشکوێت و "
    U"گوندەکان پڕ دەبن لە ژیان.",
    U"ڤیدیۆکە پیشانی دەدات کە چۆن پێنووس و دەفتەر بۆ منداڵانی گوندەکە گەیشتن.",
};

// Arabic without vowel marks.
inline constexpr std::u32string_view kArabic =
    U"قال رئيس الوزراء إن الحكومة ستعمل على تحسين الاقتصاد في المنطقة وتوفير فرص العمل "
    U"للشباب، وأكد أن المسؤولية مشتركة بين جميع المؤسسات.";

// Fully vowelled text. Its kasra, sukun, shadda and fatha are marks that legacy conversion also
// treats as signs.
inline constexpr std::u32string_view kQuran = U"بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ";

// Persian, with ZWNJ inside words, the way Persian writing joins affixes.
inline constexpr std::u32string_view kPersian =
    U"زبان فارسی یکی از زبان\u200Cهای هندواروپایی است که در ایران، افغانستان و تاجیکستان "
    U"صحبت "
    U"می\u200Cشود و ادبیات کهن و غنی دارد.";

}  // namespace quvex::samples
