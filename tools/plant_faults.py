#!/usr/bin/env python3
"""Plants deliberate faults in the sources, one at a time, and tells which
of them the tests catch: each fault is written into its file, the build
is made, the native tests run (ctest -LE 'wine|dos'), and the file is put
back as it was, whatever happens. Run it from the project's root, with
a configured build:

    python3 tools/plant_faults.py [BUILD [UNIT,...]]

A fault whose text is no longer in its file is told as stale: the list
follows the code, and is to be kept with it. The tests must catch every
fault but those marked equivalent, which no output can show.
"""
import collections
import subprocess
import sys

# (unit, file, text, the text with the fault); equivalent faults say why.
FAULTS = [
 ("names", "src/tbl2map/char_names.cpp", "if (u < 0x20 || (u >= 0x7F && u <= 0x9F))", "if (u < 0x20 || (u >= 0x80 && u <= 0x9F))"),
 ("names", "src/tbl2map/char_names.cpp", "if ((u >= 0xFDD0 && u <= 0xFDEF) || u >= 0xFFFE)", "if ((u >= 0xFDD0 && u <= 0xFDEF) || u > 0xFFFE)"),
 ("names", "src/tbl2map/char_names.cpp", "if (u >= 0xDC00 && u <= 0xDFFF)", "if (u >= 0xDC01 && u <= 0xDFFF)"),
 ("names", "src/tbl2map/char_names.cpp", "        if (b >= 0x80)\n            stream.next();\n", ""),
 ("names", "src/tbl2map/char_names.cpp", "vowels[(s % 588) / 28]", "vowels[(s % 588) / 27]"),
 ("names", "src/tbl2map/char_names.cpp", "if (u >= run.first && u <= run.last) {", "if (u >= run.first && u < run.last) {"),
 ("names", "src/tbl2map/char_names.cpp", "        if (code < u)\n            low = mid + 1;", "        if (code <= u)\n            low = mid + 1;"),
 ("names", "src/tbl2map/char_names.cpp", "number = frequent_words + ((static_cast<std::size_t>(b & 0x7F) << 8) | stream.next());", "number = frequent_words + ((static_cast<std::size_t>(b & 0x3F) << 8) | stream.next());"),
 ("names", "src/tbl2map/char_names.cpp", "        if (run.first <= u)\n            low = mid;", "        if (run.first < u)\n            low = mid;"),
 ("text", "src/tbl2map/listing_text.cpp", "add_hex(out, static_cast<unsigned>(code), code > 0xFF ? 4 : 2);", "add_hex(out, static_cast<unsigned>(code), code > 0x100 ? 4 : 2);"),
 ("chart", "src/tbl2map/code_chart.cpp", "std::size_t width = class_of(u) == char_class::wide ? 2 : 1;", "std::size_t width = 1;"),
 ("chart", "src/tbl2map/code_chart.cpp", "    if (u >= 0x20 && u < 0x7F)\n        byte = static_cast<char>(u);", "    if (u >= 0x20 && u <= 0x7F)\n        byte = static_cast<char>(u);"),
 ("chart", "src/tbl2map/code_chart.cpp", "        if (form.number != 0)\n            add_number(out, form.number).add(\" \");", ""),
 ("chart", "src/tbl2map/code_chart.cpp", "std::size_t pending = size + 1 < cell_width ? cell_width - size - 1 : 1;", "std::size_t pending = cell_width - size - 1;"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "for (std::size_t i = 1; i < page.main_names && code_page_name(page.index, i, name); ++i)", "for (std::size_t i = 1; code_page_name(page.index, i, name); ++i)"),
 ("pages", "src/codepages/code_pages.cpp", "bool named = same_name(text, size, page.at(page.record.file_name));", "bool named = false;"),
 ("pages", "src/codepages/code_pages.cpp", "(same_name(end, 3, \"tbl\") || same_name(end, 3, \"txt\"))", "(same_name(end, 3, \"tbl\"))"),
 ("pages", "src/codepages/code_pages.cpp", "    page.main_names = texts.record.main_names;\n", ""),
 ("pages", "src/codepages/code_pages.cpp", "while (at > 0 && nearest[at - 1].differences > match.differences)", "while (at > 0 && nearest[at - 1].differences >= match.differences)"),
 ("pages", "src/codepages/code_pages.cpp", "match.differences <= nearest_within", "match.differences < nearest_within"),
 ("pages", "src/codepages/code_pages.cpp", "if (n >= page.record.name_count)", "if (n > page.record.name_count)"),
 ("pages", "src/codepages/code_pages.cpp", "if (i == size || (digits && word[0] == 'l'))", "if (i == size)"),
 ("forms", "src/mapcheck/text_form.cpp", "if (file.decimal_high <= 127)", "if (file.decimal_high < 127)"),
 ("forms", "src/mapcheck/text_form.cpp", "if (file.decimal_low >= 128 && file.decimal_high <= 255)", "if (file.decimal_low > 128 && file.decimal_high <= 255)"),
 ("forms", "src/mapcheck/text_form.cpp", "form_ == text_form::decimal_pointers ? number_ + 0x80 : number_;", "form_ == text_form::decimal_pointers ? number_ + 0x7F : number_;"),
 ("forms", "src/mapcheck/text_form.cpp", "constexpr std::size_t mark_size = 3;", "constexpr std::size_t mark_size = 2;"),
 ("forms", "src/mapcheck/text_form.cpp", "    if (file.mark_before_code)\n        return text_form::without_mark;\n", ""),
 ("forms", "src/mapcheck/mapping_check.cpp", "                facts_.file.mark_before_code = true;", "                plan_.drop_mark = true;"),
 ("wording", "src/mapcheck/check_wording.cpp", "constexpr std::size_t max_note_chars = 160 - 8;", "constexpr std::size_t max_note_chars = 160 - 7;"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (told == listed_differences || text.size() + item.size() > room) {", "if (text.size() + item.size() > room) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "const bool explained = file.looks_decimal() || facts_.of(finding_kind::after_mark).count > 0;", "const bool explained = file.looks_decimal();"),
 ("repair", "src/mapcheck/repair_plan.hpp", "static constexpr std::size_t max_invented_codes = 48;", "static constexpr std::size_t max_invented_codes = 49;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "constexpr line_count restart_after = 32;", "constexpr line_count restart_after = 31;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "constexpr std::uint32_t first_trail_byte = 0x40;", "constexpr std::uint32_t first_trail_byte = 0x41;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "(c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')", "(c >= 'a' && c <= 'e') || (c >= 'A' && c <= 'F')"),
 ("collect", "src/mapcheck/mapping_check.cpp", "|| text[i] == 'x' || text[i] == 'X';", "|| text[i] == 'x';"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (scan.first.outcome == field_outcome::too_large || scan.first.number > 0xFFFF) {", "if (scan.first.outcome == field_outcome::too_large || scan.first.number >= 0xFFFF) {"),
 ("collect", "src/mapcheck/mapping_check.cpp", "f.u_plus = (c == 'U' || c == 'u')", "f.u_plus = (c == 'U')"),
 ("collect", "src/mapcheck/mapping_check.cpp", "} else if (scan.second.number > 0xFFFF) {", "} else if (scan.second.number >= 0xFFFF) {"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (line_.number == 1 && text_size >= 3", "if (line_.number >= 1 && text_size >= 3"),
 ("collect", "src/mapcheck/mapping_check.cpp", "line_.value_cut = scan.second.end == max_line_chars;", "line_.value_cut = scan.second.end == max_line_chars - 1;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (file.first_misplaced_line == 0 && file.entries < aligned_entries", "if (file.first_misplaced_line == 0 && file.entries <= aligned_entries"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (plan_.entry_line_count < plan_.entry_lines.size())", "if (plan_.entry_line_count + 1 < plan_.entry_lines.size())"),
 ("collect", "src/mapcheck/mapping_check.cpp", "const std::size_t before = given.has_value ? 12 : 5;", "const std::size_t before = given.has_value ? 11 : 5;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "        // pieces give the entries of codes that the file leaves out.\n        ++facts_.file.wrong_values;", "        // pieces give the entries of codes that the file leaves out.\n        if (line_.later_entries == 0)\n            ++facts_.file.wrong_values;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "f.error = !file.aligned;", "f.error = true;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "} else if (file.missing_codes > max_invented_codes) {", "} else if (file.missing_codes >= max_invented_codes) {"),
 ("collect", "src/mapcheck/mapping_check.cpp", "sniffed.crs() >= 2", "sniffed.crs() >= 1"),
 ("collect", "src/mapcheck/mapping_check.cpp", "        if (list.count == 0) {\n            finding f = at_line();", "        if (list.count <= 1) {\n            finding f = at_line();"),
 ("collect", "src/mapcheck/mapping_check.cpp", "f.direction = place > at ? shift::early : place < at ? shift::late : shift::none;", "f.direction = place > at ? shift::late : place < at ? shift::early : shift::none;"),
 ("collect", "src/mapcheck/mapping_check.cpp", "if (first.value != meant || first.has_value != has_value)", "if (first.value != meant)"),
 ("collect", "src/mapcheck/mapping_check.cpp", "&& order_.previous == order_.highest && code <= order_.first_given) {", "&& code <= order_.first_given) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "constexpr line_count decimal_evidence = 100;", "constexpr line_count decimal_evidence = 101;"),
 ("wording", "src/mapcheck/check_wording.cpp", "constexpr line_count double_byte_evidence = 64;", "constexpr line_count double_byte_evidence = 63;"),
 ("wording", "src/codepages/code_pages.hpp", "inline constexpr std::size_t nearest_within = 32;", "inline constexpr std::size_t nearest_within = 31;"),
 ("wording", "src/mapcheck/check_wording.cpp", "constexpr std::size_t quoted_chars = 20;", "constexpr std::size_t quoted_chars = 19;"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (why.count >= grouped_from && why.first_line > told_from", "if (why.count > grouped_from && why.first_line > told_from"),
 ("wording", "src/mapcheck/check_wording.cpp", "        if (list.count <= listed_per_kind)\n            continue;", "        if (list.count < listed_per_kind)\n            continue;"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (told == listed_differences || text.size() + item.size() > room) {", "if (told == listed_differences - 1 || text.size() + item.size() > room) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "text.add(file.wrong_values == 1 ?", "text.add(file.wrong_values == 2 ?"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (from == last_table_code)", "if (from + 1 == last_table_code)"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (page.named.index != no_code_page && page.named_differences > 0) {", "if (page.named.index != no_code_page) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "const bool u_plus_cause = u_plus > 0 && u_plus == values.listed_count;", "const bool u_plus_cause = u_plus > 0;"),
 ("wording", "src/mapcheck/check_wording.cpp", "told += f.other_code - f.code + 1U;", "told += f.other_code - f.code;"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (kind == finding_kind::code_unreadable && facts_.code_causes[list.listed[i].cause].count >= grouped_from)", "if (kind == finding_kind::code_unreadable && facts_.code_causes[list.listed[i].cause].count > grouped_from)"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (unordered > 1) {", "if (unordered > 0) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "if (!explained && file.codes_given > 0 && aligned_entries - file.codes_given > repair_plan::max_invented_codes) {", "if (!explained && file.codes_given > 0 && aligned_entries - file.codes_given >= repair_plan::max_invented_codes) {"),
 ("wording", "src/mapcheck/check_wording.cpp", "        else if (f.later_entries > 1)", "        else if (f.later_entries > 2)"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "        if (given.has_value)\n            generated_.add(\"\\t\").value(given.value);", "        generated_.add(\"\\t\").value(given.value);"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "const char* const line_end = plan_.crlf ? \"\\r\\n\" : \"\\n\";", "const char* const line_end = plan_.crlf ? \"\\n\" : \"\\r\\n\";"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "if (code_ == last_table_code) {", "if (code_ == last_table_code - 1) {"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "            after_mark_ = true;\n            data[n++] = raw_[raw_pos_++];", "            after_mark_ = true;\n            raw_pos_++;"),
 ("repair", "src/mapcheck/mapping_repair.cpp", "bool matches() const { return matches_ && offset_ == aligned_table_size; }", "bool matches() const { return matches_; }"),
 ("repair", "src/mapcheck/repair_plan.hpp", "        return given_code.has_value ? given_code.value : 0;", "        return given_code.value;"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "zeros_[0] * 10 >= sample * 8", "zeros_[0] * 10 >= sample * 9"),
 ("sniff", "src/mapcheck/byte_sniff.cpp", "return sample >= 8 &&", "return sample >= 9 &&"),
 ("sniff", "src/mapcheck/byte_sniff.hpp", "return crlf_ > 0 && crlf_ * 2 >= lf_;", "return crlf_ > 0 && crlf_ * 2 > lf_;"),
 ("sniff", "src/mapcheck/byte_sniff.hpp", "static constexpr std::size_t zeros_sampled = 4096;", "static constexpr std::size_t zeros_sampled = 8192;"),
 ("identify", "src/tbl2map/identification.cpp", "constexpr std::size_t listed = 16;", "constexpr std::size_t listed = 15;"),
 ("identify", "src/tbl2map/identification.cpp", "out.add(differences > listed ? \" ...\\n\" : \"\\n\");", "out.add(differences >= listed ? \" ...\\n\" : \"\\n\");"),
 ("identify", "src/tbl2map/identification.cpp", "if (told++ == listed) {", "if (told++ == listed - 1) {"),
 ("text", "src/tbl2map/listing_text.cpp", "out.add(\" \").add(n == 1 ? one : many);", "out.add(\" \").add(n == 0 ? one : many);"),
 ("identify", "src/tbl2map/identification.cpp", "constexpr std::size_t shown = 3;", "constexpr std::size_t shown = 2;"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "if (!equal && status == status_known)", "if (!equal)"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "const int least = what == mode::code_pages ? 0 : 1;", "const int least = what == mode::code_pages ? 0 : 0;"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "const int wrong = what == mode::identify ? status_trouble : status_failed;", "const int wrong = status_failed;"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "            status = status_trouble;\n            continue;", "            status = status_unknown;\n            continue;"),
 ("mapcheck", "src/mapcheck/mapcheck.cpp", "status = file_status > status ? file_status : status;", "status = file_status;"),
 ("mapcheck", "src/mapcheck/mapcheck.cpp", "        if (number > 0xFFFF)\n            return false;", "        if (number >= 0xFFFF)\n            return false;"),
 ("mapcheck", "src/mapcheck/mapcheck.cpp", "if (fill.wanted && names > 1)", "if (fill.wanted && names > 2)"),
 ("pages", "src/codepages/code_pages.cpp", "while (at > 0 && nearest[at - 1].differences > match.differences) {", "while (at > 0 && nearest[at - 1].differences >= match.differences) {"),
 ("pages", "src/codepages/code_pages.cpp", "bool ignored(char c) { return c == '-' || c == '_' || c == ' '; }", "bool ignored(char c) { return c == '-' || c == '_'; }"),
 ("pages", "src/codepages/code_pages.cpp", "        if (base[size] == '.')\n            dot = size;", "        if (base[size] == '.' && dot == 0)\n            dot = size;"),
 ("text", "src/mapcheck/fixed_text.cpp", "return hex(code & 0xFFFF, code <= 0xFF ? 2 : 4);", "return hex(code & 0xFFFF, code < 0xFF ? 2 : 4);"),
 ("text", "src/mapcheck/fixed_text.cpp", "return number(n).add(\" \").add(n == 1 ? one : many);", "return number(n).add(\" \").add(n <= 1 ? one : many);"),
 ("text", "src/mapcheck/fixed_text.cpp", "    if (n < words.size())\n        return add(words[n]);", "    if (n + 1 < words.size())\n        return add(words[n]);"),
 ("digest", "src/mapcheck/file_digest.cpp", "    if (held_ == bytes_.size()) {\n        std::uint64_t word = 0;\n        std::memcpy(&word, bytes_.data(), sizeof word);\n        mix(word);", "    if (held_ == bytes_.size()) {\n        std::uint64_t word = 0;\n        std::memcpy(&word, bytes_.data(), sizeof word);"),
 ("digest", "src/mapcheck/file_digest.cpp", "    if (passed_ >= limit_) {", "    if (passed_ > limit_) {"),
 ("digest", "src/mapcheck/file_digest.cpp", "overran_ = overran_ || more.count > 0;", "overran_ = false;"),
 ("digest", "src/mapcheck/mapping_repair.cpp", "(again.overran() || again.print() != plan.print)", "(again.overran())"),
 ("wrap", "src/platform/line_wrap.hpp", "if (column_ > 0 && column_ + spaces_ + length_ > width) {", "if (column_ > 0 && column_ + spaces_ + length_ >= width) {"),
 ("wrap", "src/platform/line_wrap.hpp", "static constexpr std::size_t indent = 2;", "static constexpr std::size_t indent = 1;"),
 ("wrap", "src/platform/line_wrap.hpp", "            for (; spaces_ > 0 && column_ < width; --spaces_, ++column_)\n                out(' ');\n            spaces_ = 0;\n            out(c);", "            spaces_ = 0;\n            out(c);"),
 ("output", "src/platform/posix/system_io.cpp", "        handle_ = -1;\n        (void)::unlink(temporary_);", "        handle_ = -1;"),
 ("output", "src/main.cpp", "command_line earlier(usage, options, argc - 1, argv);", "command_line earlier(usage, options, argc, argv);"),
 ("output", "src/mapcheck/mapcheck.cpp", "    if (fill.wanted && names_special_file(name))\n        return not_regular();", ""),
 ("options", "src/command_line.cpp", "if (words_only_ || word[0] != '-' || word[1] == 0) {", "if (words_only_ || word[0] != '-') {"),
 ("options", "src/command_line.cpp", "            words_only_ = true;\n            continue;", "            continue;"),
 ("options", "src/command_line.cpp", "                    if (*rest != '=')\n                        continue;\n", ""),
 ("options", "src/command_line.cpp", "                return take_value(option, rest, spelling, next);", "                return take_value(option, nullptr, spelling, next);"),
 ("options", "src/command_line.cpp", "        if (lenient_) {\n            next = {no_option, word, word};\n            return true;\n        }\n        return fail", "        return fail"),
 ("options", "src/command_line.cpp", "            if (lenient_) {\n                next = {no_option, word, word};\n                return true;\n            }\n", ""),
 ("options", "src/command_line.cpp", "    if (option.value == option_spec::value_kind::needed && value[0] == 0)", "    if (value[0] == 0)"),
 ("options", "src/command_line.cpp", "    if (option.value == option_spec::value_kind::needed && value[0] == 0)\n        return fail(mistake::missing_value, word, spelling);\n", ""),
 ("options", "src/command_line.cpp", "                text.add(option.needs);", ";"),
 ("options", "src/command_line.cpp", "            text.add(\", or \");", "            text.add(\" or \");"),
 ("options", "src/command_line.cpp", "text.add(line_end).add(\"       \");", "text.add(line_end).add(\"      \");"),
 ("options", "src/command_line.cpp", "add_usage(text.add(\"\\n\"), usage_).send();", "add_usage(text, usage_).send();"),
 ("options", "src/command_line.cpp", "                    if (spelling.starts_with(\"--\") && *rest == '=')\n                        return fail(mistake::unwanted_value, word, spelling);\n", ""),
 ("options", "src/command_line.cpp", "    if (word != nullptr)\n        add_name(out, word);", ""),
 ("options", "src/main.cpp", "    earlier.read_leniently();\n", ""),
 ("options", "src/main.cpp", "        if (word.id == output)\n            table_name = word.value;", "        if (word.id == output && table_name == nullptr)\n            table_name = word.value;"),
 ("options", "src/main.cpp", "    if (earlier.mistaken()) {\n        earlier.tell_mistake();\n        return status_failed;\n    }\n", ""),
 ("options", "src/mapcheck/mapcheck.cpp", "        case output:\n            fill.output = word.value;", "        case output:"),
 ("options", "src/mapcheck/mapcheck.cpp", "if (word.value != nullptr && !parse_value(word.value, fill.value)) {", "if (word.value != nullptr && word.value[0] != 0 && !parse_value(word.value, fill.value)) {"),
 ("options", "src/mapcheck/mapcheck.cpp", "    if (words.mistaken())\n        words.tell_mistake();\n    else if (names == 0)", "    if (names == 0)"),
 ("options", "src/tbl2map/tbl2map.cpp", "const int most = what == mode::identify ? argc : 1;", "const int most = what == mode::identify ? argc : 2;"),
 ("options", "src/tbl2map/tbl2map.cpp", "words.tell_extra_word(argv[most + 1]);", "words.tell_extra_word(argv[most]);"),
 ("options", "src/tbl2map/tbl2map.cpp", "what == mode::code_page ? \"code page name\" : \"table\"", "\"table\""),
 ("options", "src/platform/dos/command_tail.hpp", "if (!quoted && (c == ' ' || c == '\\t')) {", "if (!quoted && c == ' ') {"),
 ("options", "src/platform/dos/command_tail.hpp", "            quoted = !quoted;", "            quoted = true;"),
 ("options", "src/platform/dos/command_tail.hpp", "    if (in_word)\n        words[out] = 0;\n", ""),
 ("options", "src/platform/dos/command_tail.hpp", "i < length && text[i] != 0x0D", "i < length"),
 ("options", "src/platform/dos/command_tail.hpp", "        if (!in_word)\n            argv[count++] = &words[out];\n        in_word = true;\n        if (c == '\"')", "        if (c != '\"' && !in_word)\n            argv[count++] = &words[out];\n        in_word = true;\n        if (c == '\"')"),
 ("mends", "src/mapcheck/mapping_check.cpp", "            if (f.u_plus && read_u_plus(text, scan.second.start + 2, text_size, line_.meant_value))\n                line_.mended = true;", ""),
 ("mends", "src/mapcheck/mapping_check.cpp", "    if (i == from || number > 0xFFFF || (i < size && !is_field_space(text[i])))", "    if (i == from || number > 0xFFFF)"),
 ("mends", "src/mapcheck/mapping_repair.cpp", "            for (; skip_ > 0 && raw_pos_ < raw_end_; --skip_)\n                ++raw_pos_;", ""),
 ("mends", "src/mapcheck/mapping_check.cpp", "    } else if (file.missing_codes > 0 && plan_.import_line != 0) {", "    } else if (plan_.import_line != 0) {"),
 ("mends", "src/codepages/code_pages.cpp", "        if (i == size || (digits && word[0] == 'l'))", "        if (i == size)"),
 ("mends", "src/mapcheck/mapping_check.cpp", "    file.utf16 = sniffed.looks_like_utf16() && !in_order;", "    file.utf16 = sniffed.looks_like_utf16();"),
 ("identify", "src/tbl2map/identification.cpp", "for (; told < shown && resembles(nearest[told], values); ++told) {", "for (; told < shown; ++told) {"),
 ("mends", "src/mapcheck/text_form.cpp", "        if (c != line_feed)\n            out_[out_end_++] = line_feed;", ""),
 ("mends", "src/mapcheck/text_form.cpp", "        if (unit == 0xFEFF)\n            return; // the byte order mark says the form; UTF-8 needs none", ""),
 ("mends", "src/mapcheck/text_form.cpp", "    return file.first_bytes[0] != 0 ? text_form::utf16_le : text_form::utf16_be;", "    return text_form::utf16_be;"),
 ("check", "src/tbl2map/table_check.cpp", "if ((table.size() - table_header.size()) % table_entry_size != 0)", "if ((table.size() - table_header.size()) % table_entry_size > 1)"),
 ("check", "src/tbl2map/table_check.cpp", "if (entry_count(table) > max_listed_entries)", "if (entry_count(table) >= max_listed_entries)"),
 ("check", "src/tbl2map/table_check.cpp", "return entry_value(table[at], table[at + 1]);", "return entry_value(table[at], table[at]);"),
 ("check", "src/tbl2map/table_check.cpp", "if (table.size() < table_header.size() || !std::equal(", "if (table.size() < table_header.size() - 1 || !std::equal("),
 ("listing", "src/tbl2map/mapping_listing.cpp", "    add_page_heading(page, out);\n", ""),
 ("listing", "src/tbl2map/mapping_listing.cpp", "if (i > 0 && column + size > width) {", "if (i > 0 && column + size >= width) {"),
 ("listing", "src/tbl2map/mapping_listing.cpp", "+ (more ? 1 : 0);", ";"),
 ("listing", "src/tbl2map/mapping_listing.cpp", "            column = 3;", "            column = 4;"),
 ("listing", "src/tbl2map/mapping_listing.cpp", "out.add(\" \").add(name.data()).add(more ? \",\" : \"\");", "out.add(\" \").add(name.data()).add(\",\");"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "        if (has_other_names(page)) {\n            out.add(\" (also \");", "        if (true) {\n            out.add(\" (also \");"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "return page.main_names > 1 && code_page_name(page.index, 1, name);", "return page.main_names >= 1 && code_page_name(page.index, 1, name);"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "    if (has_other_names(page)) {\n        add_other_names(page, out);\n        out.add(\", \");\n    }", "    add_other_names(page, out);\n    out.add(\", \");"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "    } while (column < at);", "    } while (column <= at);"),
 ("identify", "src/tbl2map/identification.hpp", "inline constexpr std::size_t neighbour_within = 4;", "inline constexpr std::size_t neighbour_within = 3;"),
 ("identify", "src/tbl2map/identification.cpp", "if (match.differences == 0 || match.differences > neighbour_within)", "if (match.differences == 0 || match.differences >= neighbour_within)"),
 ("identify", "src/tbl2map/identification.cpp", "if (match.differences == 0 || match.differences > neighbour_within)", "if (match.differences > neighbour_within)"),
 ("identify", "src/tbl2map/identification.cpp", "out.add(match.differences == 1 ? \" \" : \"\\n    \");", "out.add(match.differences < 3 ? \" \" : \"\\n    \");"),
 ("identify", "src/tbl2map/identification.cpp", "    for (std::size_t i = 1; i < nearest.size(); ++i) {", "    for (std::size_t i = 2; i < nearest.size(); ++i) {"),
 ("identify", "src/tbl2map/identification.cpp", "constexpr std::size_t weighed = 4;", "constexpr std::size_t weighed = 3;"),
 ("identify", "src/tbl2map/identification.cpp", "        tell_neighbours(values, nearest, page, out);\n", ""),
 ("identify", "src/tbl2map/identification.cpp", "        out.add(\"undefined\");", "        out.add(\"0x0000\");"),
 ("identify", "src/tbl2map/identification.cpp", "    for (std::size_t i = 0; i < told; ++i) {", "    for (std::size_t i = 1; i < told; ++i) {"),
 ("options", "src/command_line.cpp", "    next = {option.id, value, word};\n    return true;\n}", "    next = {option.id, value, value};\n    return true;\n}"),
 ("options", "src/command_line.cpp", "                if (*rest == 0)\n                    return take_value(option, nullptr, spelling, next);", "                if (*rest == 0 && option.value != option_spec::value_kind::optional)\n                    return take_value(option, nullptr, spelling, next);"),
 ("options", "src/mapcheck/mapcheck.cpp", "    else if (fill.wanted && report_to_stdout && fill.output == nullptr)", "    else if (fill.wanted && report_to_stdout)"),
 ("options", "src/tbl2map/tbl2map.cpp", "            .add(\": --identify tells on standard output, not in a file (-o)\\n\")\n            .send();\n        return status_trouble;", "            .add(\": --identify tells on standard output, not in a file (-o)\\n\")\n            .send();\n        return status_failed;"),
 ("check", "src/tbl2map/table_check.cpp", "if (table.size() < table_header.size() || !std::equal(", "if (table.size() <= table_header.size() || !std::equal("),
 ("text", "src/tbl2map/listing_text.cpp", "        out.add(\"nothing (undefined)\");", "        out.add(\"0x0000 (undefined)\");"),
 ("listing", "src/tbl2map/mapping_listing.cpp", "    std::size_t column = 8;", "    std::size_t column = 9;"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "        add_padded(out, file.data(), column, 34);", "        add_padded(out, file.data(), column, 33);"),
 ("catalogue", "src/tbl2map/page_catalogue.cpp", "        out.add(i > 0 ? \", \" : \" \").add(name.data());\n    out.add(\"\\n\");", "        out.add(i > 0 ? \",\" : \" \").add(name.data());\n    out.add(\"\\n\");"),
 ("chart", "src/tbl2map/code_chart.cpp", "std::max<std::size_t>((entries + 15) / 16, aligned_entries / 16);", "std::max<std::size_t>(entries / 16, aligned_entries / 16);"),
 ("chart", "src/tbl2map/code_chart.cpp", "                byte = static_cast<char>(first_table_code + k);", "                byte = static_cast<char>(first_table_code + k + 1);"),
 ("chart", "src/tbl2map/code_chart.cpp", "        for (std::size_t rest = label; rest > 0 || size == 0; rest >>= 4)", "        for (std::size_t rest = label; rest > 0xF || size == 0; rest >>= 4)"),
 ("identify", "src/tbl2map/identification.cpp", "        add_count(out, entries, \"entry\", \"entries\");\n        out.add(\", not 128", "        add_count(out, entries, \"entries\", \"entries\");\n        out.add(\", not 128"),
 ("identify", "src/tbl2map/identification.cpp", "            add_number(out, differences - listed);", "            add_number(out, differences - listed + 1);"),
 ("identify", "src/tbl2map/identification.cpp", "    if (!holds_values(values)) {\n        out.add(\": every entry", "    if (!holds_values(values) && nearest[0].differences > nearest_within) {\n        out.add(\": every entry"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "    if (check == table_check::ok && size > max_table_size) {", "    if (check == table_check::ok && size >= max_table_size) {"),
 ("pages", "src/codepages/code_pages.cpp", "    const std::size_t within = 1 + wanted_size / 4;", "    const std::size_t within = 1 + wanted_size / 3;"),
 ("pages", "src/codepages/code_pages.cpp", "    const std::size_t within = 1 + wanted_size / 4;", "    const std::size_t within = wanted_size / 4;"),
 ("pages", "src/codepages/code_pages.cpp", "        while (at > 0 && nearest[at - 1].distance > best) {", "        while (at > 0 && nearest[at - 1].distance >= best) {"),
 ("pages", "src/codepages/code_pages.cpp", "            row[j] = std::min({above + 1, row[j - 1] + 1, changed});", "            row[j] = std::min({above + 1, row[j - 1] + 1, changed + 1});"),
 ("pages", "src/tbl2map/tbl2map.cpp", "            text.add(i == 0 ? \": did you mean \" : i + 1 < near ? \", \" : \" or \")", "            text.add(i == 0 ? \": did you mean \" : i < near ? \", \" : \" or \")"),
 ("text", "src/tbl2map/listing_text.cpp", "    if (u < 0x80) {\n        bytes[size++]", "    if (u <= 0x80) {\n        bytes[size++]"),
 ("pages", "src/codepages/code_pages.cpp", "    constexpr std::size_t most = 4;", "    constexpr std::size_t most = 3;"),
 ("pages", "src/codepages/code_pages.cpp", "    for (; *text != 0 && n < room; ++text)", "    for (; *text != 0 && n + 1 < room; ++text)"),
 ("pages", "src/codepages/generated/code_page_data.cpp", "    \"LVISCII\\0\"", "    \"EVISCII\\0\""),
 ("pages", "src/codepages/generated/code_page_data.cpp", "    \"dos-850\\0\"", "    \"dos-85o\\0\""),
 ("options", "src/mapcheck/mapcheck.cpp", "            return send_output(program, add_usage(text, usage).add(help)) ? status_aligned : status_trouble;", "            return add_usage(text, usage).add(help).send() == 0 ? status_aligned : status_trouble;"),
 ("options", "src/mapcheck/mapcheck.cpp", "            return send_output(program, text.add(program).add(\" \" MAP2TBL_VERSION \"\\n\")) ? status_aligned\n                                                                                         : status_trouble;", "            return send_output(program, text.add(program).add(\" \" MAP2TBL_VERSION \"\\n\")) ? status_aligned\n                                                                                         : status_wrong;"),
 ("options", "src/tbl2map/tbl2map.cpp", "            return send_output(program, add_usage(text, usage).add(help)) ? status_done : status_failed;", "            return send_output(program, add_usage(text, usage).add(help)) ? status_done : status_trouble;"),
 ("options", "src/tbl2map/tbl2map.cpp", "        case output:\n            output_name = word.value;\n            break;", "        case output:\n            if (output_name == nullptr)\n                output_name = word.value;\n            break;"),
 ("text", "src/tbl2map/listing_text.cpp", "    } else if (u < 0x800) {", "    } else if (u <= 0x800) {"),
 ("listing", "src/tbl2map/mapping_listing.cpp", "        if (page.values[k] == 0) {\n            add_code(out, first_table_code + k);", "        if (page.values[k] == 0 && k > 0) {\n            add_code(out, first_table_code + k);"),
 ("tbl2map", "src/tbl2map/tbl2map.cpp", "add(entry_count(*table) == 1 ? \" entry\" : \" entries\");", "add(entry_count(*table) == 0 ? \" entry\" : \" entries\");"),
 ("pages", "src/codepages/code_pages.cpp", "char folded(char c) { return c >= 'A' && c <= 'Z' ?", "char folded(char c) { return c >= 'A' && c < 'Z' ?"),
 ("pages", "src/codepages/code_pages.cpp", "        if (*p == '/' || *p == '\\\\' || *p == ':')", "        if (*p == '/' || *p == '\\\\')"),
 ("pages", "src/codepages/code_pages.cpp", "    for (std::size_t at = 0; size > 0 && at + 1 < unheld_names_size;) {", "    for (std::size_t at = 0; size > 0 && at + 1 < unheld_names_size - 8;) {"),
 ("pages", "src/tbl2map/tbl2map.cpp", "    const std::size_t count = ascii_word(name, ascii) ? find_code_pages(ascii.data(), found.data(), shown) : 0;", "    const std::size_t count = (ascii_word(name, ascii), find_code_pages(ascii.data(), found.data(), shown));"),
 ("pages", "src/codepages/code_pages.cpp", "            return i == size && *name == 0;", "            return *name == 0;"),
]


EQUIVALENT = {
    "            column = 4;":
        "no page's names run on to a line that ends within a column of 79: each break of every page is held by its test",
    "    if (u <= 0x80) {\n        bytes[size++]":
        "0x0080 is a control, which a chart marks CTL: no chart writes its UTF-8",
    "    constexpr std::size_t most = 3;":
        "tbl2map asks for three names, and three is the room the lookup keeps either way",
    "    for (; *text != 0 && n + 1 < room; ++text)":
        "no name folds to more than 22 letters: a word of 31 or 32 letters is more than its allowance from every name",
    "constexpr std::size_t weighed = 3;":
        "no known page has more than two pages within four codes of it: a fourth place is never reached",
    "number = frequent_words + ((static_cast<std::size_t>(b & 0x3F) << 8) | stream.next());":
        "no word's number reaches 0x4000 + 127: the data has 5,883 words",
    "    if (u >= 0x20 && u <= 0x7F)\n        byte = static_cast<char>(u);":
        "0x007F is a control, which a chart marks CTL before it looks for a byte",
    "if (text.size() + item.size() > room) {":
        "two lines never hold a fifth difference: the shortest note with five runs to 184 characters",
    "        return given_code.value;":
        "a line that gives no value leaves the value 0, so both give 0x0000",
    "bool matches() const { return matches_; }":
        "a short repair comes only from a file that changed, which the second reading's print refuses first",
}


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    units = set(sys.argv[2].split(",")) if len(sys.argv) > 2 else None
    tally = collections.OrderedDict()
    survivors = []
    for unit, path, text, fault in FAULTS:
        if units is not None and unit not in units:
            continue
        with open(path, encoding="utf-8") as f:
            original = f.read()
        counts = tally.setdefault(unit, [0, 0])
        if original.count(text) != 1:
            print(f"stale: {path}: {text[:60]!r}")
            continue
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original.replace(text, fault))
            built = subprocess.run(["cmake", "--build", build, "-j"], capture_output=True, text=True)
            caught = built.returncode != 0 or subprocess.run(
                ["ctest", "--test-dir", build, "-j8", "-LE", "wine|dos", "--timeout", "300"],
                capture_output=True, text=True).returncode != 0
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)
        counts[0] += 1
        counts[1] += caught
        if not caught:
            survivors.append((unit, path, text, fault))
    subprocess.run(["cmake", "--build", build, "-j"], capture_output=True)
    for unit, (planted, caught) in tally.items():
        print(f"{unit:10} {caught} of {planted} caught")
    for unit, path, text, fault in survivors:
        why = EQUIVALENT.get(fault, "NOT CAUGHT")
        print(f"survives: {path}: {text[:50]!r} -> {fault[:50]!r}: {why}")
    return 1 if any(EQUIVALENT.get(s[3]) is None for s in survivors) else 0


if __name__ == "__main__":
    sys.exit(main())
