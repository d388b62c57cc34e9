/*
 * Checks the text helpers of the common library against fixed answers: UTF-8 repair, trimming,
 * UUIDs, times, SHA-256 and URL escapes. Most tests are a table of inputs and expected outputs
 * with a loop that streams the input into the failure message, so a failing row can be told from
 * the others. The hash tests also split messages into pieces and move hashes about, to check what
 * state goes along. Random output has no fixed answer, so those tests check its shape and that
 * draws differ, the last one also across a fork.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "common/hex.hpp"
#include "common/random.hpp"
#include "common/rfc3339.hpp"
#include "common/sha256.hpp"
#include "common/url_encoding.hpp"
#include "common/utf8.hpp"
#include "common/uuid.hpp"
#include "common/white_space.hpp"

namespace common {
namespace {

TEST(Utf8, replaces_each_malformed_sequence_over_its_longest_valid_start) {
  struct Case {
    std::string in;
    std::string out;
  };
  // Literals are split before "A" because a hex escape takes in all the hex digits that follow it:
  // "\x82A" would be one escape. In that row E2 82 is a well-formed start of three bytes, so both
  // become one U+FFFD, and the A that breaks it off is read afresh.
  const Case cases[] = {
      {"a\xc5\xbc", "a\xc5\xbc"},
      {"\xe2\x82" "A", "\xef\xbf\xbd" "A"},          // cut-short sequence: one U+FFFD
      {"\xc0\x80", "\xef\xbf\xbd\xef\xbf\xbd"},      // overlong: each byte
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // surrogate
      {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // above U+10FFFF
      {"\xf0\x9f\x98", "\xef\xbf\xbd"},
      {"\xff", "\xef\xbf\xbd"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_lossy(c.in), c.out) << c.in;
  // The payload bits are 0, 1F, 18 and 00, which join to 0x1F000 + 0x600 = 0x1F600.
  EXPECT_EQ(decode_utf8("\xf0\x9f\x98\x80", 0).cp, U'\U0001F600');
  // ED BF BF would be U+DFFF, the last surrogate; F4 8F BF BF is U+10FFFF, the highest code point
  // there is. The two sit on either side of what the second-byte ranges allow.
  EXPECT_FALSE(is_valid_utf8("\xed\xbf\xbf"));
  EXPECT_TRUE(is_valid_utf8("\xf4\x8f\xbf\xbf"));
}

TEST(WhiteSpace, trims_unicode_white_space_at_both_ends_only) {
  struct Case {
    std::string_view in;
    std::string_view out;
  };
  // The blank inside "a b" stays because the trim moves its end past each kept character, not up
  // to the first blank. C2 85 is U+0085 alone, so the start runs to the end of the text and
  // nothing is left.
  const Case cases[] = {
      {" \t\n\v\f\r a b \r\n", "a b"},
      {"\xc2\xa0\xe3\x80\x80x\xe2\x80\xa8", "x"},   // no-break, ideographic, line separator
      {"\xe2\x80\x8bx\xe2\x80\x8b", "\xe2\x80\x8bx\xe2\x80\x8b"},  // zero width space is not white space
      {" \xff ", "\xff"},                                  // a malformed byte is kept
      {"\xc2\x85", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(trim_white_space(c.in), c.out) << c.in;
}

TEST(Uuid, reads_its_text_forms_and_writes_lower_case) {
  const std::string text = "8f2b6a1c-1d2e-4f30-9a4b-5c6d7e8f9012";
  EXPECT_EQ(Uuid::parse("8F2B6A1C-1D2E-4F30-9A4B-5C6D7E8F9012")->text(), text);
  // These have 32, 38 and 45 characters, so parse, which takes 36 only, refuses them while
  // parse_any reads all three to the same value.
  for (const char* form : {"8f2b6a1c1d2e4f309a4b5c6d7e8f9012", "{8f2b6a1c-1d2e-4f30-9a4b-5c6d7e8f9012}",
                           "urn:uuid:8f2b6a1c-1d2e-4f30-9a4b-5c6d7e8f9012"}) {
    EXPECT_EQ(Uuid::parse_any(form)->text(), text) << form;
    EXPECT_FALSE(Uuid::parse(form)) << form;
  }
  // The length is right, but an underscore stands at index 23, where a hyphen is required. The
  // next text fails on its last character, which is no hex digit.
  EXPECT_FALSE(Uuid::parse_any("8f2b6a1c-1d2e-4f30-9a4b_5c6d7e8f9012"));
  EXPECT_FALSE(Uuid::parse_any("8f2b6a1c-1d2e-4f30-9a4b-5c6d7e8f901g"));
}

TEST(Rfc3339, folds_offsets_and_writes_utc) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: refused
  };
  // The offset is subtracted: 23:30 at +01:30 is 22:00 UTC, still on the leap day. Fractions come
  // out as three digits for .5 and nine for the ten-digit input. The refused rows cover a day that
  // 2023 lacks, hour 24, a missing zone, a point without digits, an offset without its colon and a
  // year out of range.
  const Case cases[] = {
      {"2024-02-29T23:30:00+01:30", "2024-02-29T22:00:00Z"},
      {"2024-01-01t00:00:00.5z", "2024-01-01T00:00:00.500Z"},
      {"2024-01-01T00:00:00.1234567891Z", "2024-01-01T00:00:00.123456789Z"},
      {"2023-02-29T00:00:00Z", nullptr},
      {"2024-01-01T24:00:00Z", nullptr},
      {"2024-01-01T00:00:00", nullptr},
      {"2024-01-01T00:00:00.Z", nullptr},
      {"2024-01-01T00:00:00+0100", nullptr},
      {"2300-01-01T00:00:00Z", nullptr},
  };
  for (const auto& c : cases) {
    auto t = parse_rfc3339(c.in);
    if (c.out == nullptr) {
      EXPECT_FALSE(t) << c.in;
    } else {
      // ASSERT leaves the test at once, so an empty result is not dereferenced below.
      ASSERT_TRUE(t) << c.in;
      EXPECT_EQ(format_rfc3339(*t), c.out);
    }
  }
  // A year below 1000 keeps its leading zero; a trailing space is not skipped.
  EXPECT_EQ(format_date(*parse_date("0999-12-31")), "0999-12-31");
  EXPECT_FALSE(parse_date("2024-01-01 "));
}

TEST(Sha256, matches_the_standard_vectors_whole_or_in_pieces) {
  // FIPS 180-2's examples and the empty message.
  struct Case {
    std::string message;
    std::string_view digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // Pieces that end before, on and after the 64-byte block edges.
  const std::size_t sizes[] = {1, 63, 64, 65, 55, 56, 4096, 100003};
  for (const auto& c : cases) {
    EXPECT_EQ(hex_lower(Sha256::of(c.message)), c.digest) << c.message.size() << " bytes whole";
    Sha256 pieces;
    std::size_t at = 0;
    // The sizes are used in turn and start over when they run out, as they do for the million-byte
    // message. The 56-byte message goes in as 1 and 55 bytes. For the empty message the loop does
    // not run, so finish is called without any update.
    for (std::size_t i = 0; at < c.message.size(); ++i) {
      const std::size_t n = std::min(sizes[i % std::size(sizes)], c.message.size() - at);
      pieces.update(std::string_view(c.message).substr(at, n));
      at += n;
    }
    EXPECT_EQ(hex_lower(pieces.finish()), c.digest) << c.message.size() << " bytes in pieces";
  }
  // Bytes and text feed the same hash, and a hash moved goes on where it was.
  Sha256 first;
  // The array goes in as bytes and the "c" below as text, yet the digest must be that of "abc".
  const std::uint8_t ab[] = {'a', 'b'};
  first.update(ab);
  Sha256 moved(std::move(first));
  moved.update(std::string_view("c"));
  EXPECT_EQ(hex_lower(moved.finish()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Sha256, a_finished_or_moved_from_hash_refuses_more_use_until_a_live_one_is_assigned) {
  constexpr std::string_view abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  // Tries update and then finish on the same spent hash. std::function gives the two lambdas one
  // type, so they can share a list. A call that does not throw is recorded as a failure and the
  // loop goes on.
  const auto refuses = [](Sha256& hash, const char* how) {
    for (const auto& use : {std::function<void()>([&] { hash.update(std::string_view("x")); }),
                            std::function<void()>([&] { hash.finish(); })}) {
      try {
        use();
        ADD_FAILURE() << how << ": used without a failure";
      } catch (const std::logic_error& e) {
        // Only this part of the message is compared, so the rest of the wording may change.
        EXPECT_NE(std::string_view(e.what()).find("after it was finished or moved from"), std::string_view::npos)
            << how << ": " << e.what();
      }
    }
  };
  Sha256 finished;
  finished.update(std::string_view("abc"));
  EXPECT_EQ(hex_lower(finished.finish()), abc);
  refuses(finished, "finished");
  Sha256 source;
  // The new hash takes over a state with nothing fed in yet; it is live, and the assignment below
  // replaces it.
  Sha256 built(std::move(source));
  refuses(source, "moved from into a new hash");
  Sha256 assigned;
  assigned.update(std::string_view("a"));
  built = std::move(assigned);
  refuses(assigned, "moved from by an assignment");
  // The hash assigned to goes on where the moved one was, and a spent one
  // takes a live one.
  built.update(std::string_view("bc"));
  EXPECT_EQ(hex_lower(built.finish()), abc);
  Sha256 live;
  live.update(std::string_view("abc"));
  // This hash was finished above; the assignment makes it usable again with "abc" already fed in.
  finished = std::move(live);
  EXPECT_EQ(hex_lower(finished.finish()), abc);
}

TEST(FormEncode, keeps_the_unreserved_bytes_only) {
  // Form encoding differs from is_url_unreserved in two bytes: it keeps "*" and escapes "~".
  EXPECT_EQ(form_encode("a b*-._~+&=/\xc5\xbc"), "a+b*-._%7E%2B%26%3D%2F%C5%BC");
}

TEST(PercentEncode, escapes_in_upper_case_hex_what_the_test_refuses) {
  struct Case {
    std::string_view in;
    std::string_view unreserved;  // percent_encode with is_url_unreserved
    std::string_view visible;     // percent_encode keeping visible ASCII
  };
  // The row with a zero byte gives its length, since a view made from a plain literal would end at
  // that byte. "%41" shows why the predicate matters: unreserved escapes the percent sign to
  // "%2541", while the visible-ASCII one leaves text that already looks like an escape.
  const Case cases[] = {
      {"a-._~Z09", "a-._~Z09", "a-._~Z09"},
      {"a b/c?d", "a%20b%2Fc%3Fd", "a%20b/c?d"},
      {"\xc5\xbc", "%C5%BC", "%C5%BC"},
      {std::string_view("\0\x7f\xff", 3), "%00%7F%FF", "%00%7F%FF"},
      {"%41", "%2541", "%41"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percent_encode(c.in, is_url_unreserved), c.unreserved) << c.in;
    EXPECT_EQ(percent_encode(c.in, [](unsigned char b) { return b > 0x20 && b < 0x7F; }), c.visible) << c.in;
    // The round trip uses the unreserved predicate, which refuses "%"; with "%" kept, "%41" would
    // come back as "A".
    EXPECT_EQ(percent_decode(percent_encode(c.in, is_url_unreserved)), c.in) << c.in;
  }
  std::string out = "x";
  // The byte is added after what the string holds, and a value below 0x10 still gets two digits.
  append_percent_escape(out, 0x0A);
  EXPECT_EQ(out, "x%0A");
}

TEST(PercentDecode, decodes_escapes_and_keeps_malformed_ones_as_written) {
  struct Case {
    std::string_view in;
    std::string_view percent;  // percent_decode
    std::string_view form;     // form_decode
  };
  // In "%%41" the first percent sign has no two digits after it and is copied alone, so the second
  // can still start "%41". In "%+1" the plus is no digit: percent decoding leaves it, form
  // decoding makes it a space.
  const Case cases[] = {
      {"a%20b+c", "a b+c", "a b c"},
      {"%41%6a%6A", "Ajj", "Ajj"},
      {"%zz%4", "%zz%4", "%zz%4"},
      {"%%41", "%A", "%A"},
      {"50%", "50%", "50%"},
      {"%+1", "%+1", "% 1"},
      {"%c5%bc", "\xc5\xbc", "\xc5\xbc"},
      {"%FF", "\xff", "\xef\xbf\xbd"},  // form data is UTF-8 text
      {"%00", std::string_view("\0", 1), std::string_view("\0", 1)},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percent_decode(c.in), c.percent) << c.in;
    EXPECT_EQ(form_decode(c.in), c.form) << c.in;
  }
  EXPECT_EQ(form_decode(form_encode("a b*~+&=\xc5\xbc%")), "a b*~+&=\xc5\xbc%");
  // One escape where it stands, for readers that keep their place.
  EXPECT_EQ(percent_escape_at("x%2fy", 1), 0x2F);
  // An escape counts only if it starts at the given index, has both digits and both are hex; these
  // three each miss one of these.
  EXPECT_EQ(percent_escape_at("x%2fy", 0), -1);
  EXPECT_EQ(percent_escape_at("x%2", 1), -1);
  EXPECT_EQ(percent_escape_at("%g0", 0), -1);
}

TEST(RandomBytes, fills_the_whole_buffer) {
  std::uint8_t a[64] = {}, b[64] = {};
  ASSERT_TRUE(random_bytes(a));
  ASSERT_TRUE(random_bytes(b));
  // Two draws of 64 random bytes match by chance once in 2^512.
  EXPECT_NE(std::string(a, a + 64), std::string(b, b + 64));
}

TEST(RandomBytes, make_version_four_uuids) {
  auto first = Uuid::random(), second = Uuid::random();
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  const std::string text = first->text();
  // Index 14 is the high digit of byte 6, the version. Index 19 is the high digit of byte 8, whose
  // top bits 10 leave 8, 9, a or b.
  EXPECT_EQ(text[14], '4') << text;
  EXPECT_NE(std::string_view("89ab").find(text[19]), std::string_view::npos) << text;
  EXPECT_EQ(Uuid::parse(text), first);
}

TEST(RandomBytes, uuids_stay_distinct_across_refills_and_forks) {
  std::set<std::string> seen;
  // A pool of 4096 bytes lasts for 256 identifiers, so 1000 draws pass through several refills.
  for (int k = 0; k < 1000; ++k) {
    auto id = Uuid::random();
    ASSERT_TRUE(id);
    EXPECT_TRUE(seen.insert(id->text()).second) << id->text();
  }
  // Parent and child go on from the same point; each draws its own bytes.
  int link[2];
  ASSERT_EQ(pipe(link), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto id = Uuid::random();
    const std::string text = id ? id->text() : "";
    // _exit ends the child without running the exit handlers it inherited or going on with the
    // remaining tests.
    _exit(write(link[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1);
  }
  // With the parent's copy of the write end closed, read returns 0 if the child dies without
  // writing, where it would otherwise wait forever.
  close(link[1]);
  auto ours = Uuid::random();
  ASSERT_TRUE(ours);
  char theirs[36] = {};
  ASSERT_EQ(read(link[0], theirs, sizeof theirs), 36);
  close(link[0]);
  int status = 0;
  // Reaps the child, so it does not stay behind as a zombie.
  waitpid(child, &status, 0);
  EXPECT_NE(std::string(theirs, 36), ours->text());
}

}  // namespace
}  // namespace common
