/*
 * Checks the parsing of keys and signatures and both ways of verifying, in one call or fed in
 * pieces, against texts that ReleaseSigner makes. The path is to parse the key, parse the
 * signature, then verify under a Mode that says whether legacy signatures count. A changed
 * comment, a changed global signature and another key are each tried alone, so that each refusal
 * has one cause.
 */
#include "common/minisign.hpp"

#include <gtest/gtest.h>

#include "tests/fakes/release_signer.hpp"

namespace {

using common::minisign::Mode;
using common::minisign::PublicKey;
using common::minisign::Signature;
using tovrin::fakes::ReleaseSigner;

// One signer for the whole run: the key line and the signatures have to come from the same key
// pair to match.
const ReleaseSigner& signer() {
  static ReleaseSigner s;
  return s;
}

TEST(Minisign, reads_a_key_line_and_a_key_file) {
  auto line = PublicKey::parse(" \n" + signer().key_line() + "\n\n");
  auto file = PublicKey::parse(signer().key_file());
  ASSERT_TRUE(line);
  ASSERT_TRUE(file);
  EXPECT_EQ(line->key, file->key);
  EXPECT_EQ(line->key_id, file->key_id);
  EXPECT_FALSE(PublicKey::parse(signer().key_line().substr(1)));
  EXPECT_FALSE(PublicKey::parse("untrusted comment: x\n"));
}

TEST(Minisign, verifies_prehashed_signatures_made_by_minisign) {
  const std::string content = "plugin archive bytes\n";
  auto key = *PublicKey::parse(signer().key_line());
  auto sig = Signature::parse(signer().sign_bytes(content, "file:a.zip version:1.0.0 channel:stable"));
  ASSERT_TRUE(sig);
  EXPECT_TRUE(sig->prehashed);
  EXPECT_EQ(sig->trusted_comment, "file:a.zip version:1.0.0 channel:stable");
  EXPECT_TRUE(common::minisign::verify(key, *sig, content, Mode::PrehashedOnly));

  // Fed in pieces, as a download is read.
  common::minisign::Verifier v(key, *sig, Mode::PrehashedOnly);
  // usable answers before any content is fed; update then takes the pieces in their order and
  // finish gives the verdict.
  EXPECT_TRUE(v.usable());
  v.update(content.substr(0, 5));
  v.update(content.substr(5));
  EXPECT_TRUE(v.finish());

  EXPECT_FALSE(common::minisign::verify(key, *sig, content + "x", Mode::PrehashedOnly));
}

TEST(Minisign, legacy_signatures_only_where_allowed) {
  const std::string content = "release";
  auto key = *PublicKey::parse(signer().key_line());
  // A legacy signature covers the content itself, a prehashed one its BLAKE2b hash. Parsing
  // accepts both, and the mode decides at verification.
  auto sig = Signature::parse(signer().sign_bytes(content, "version:2", /*legacy=*/true));
  ASSERT_TRUE(sig);
  EXPECT_FALSE(sig->prehashed);
  EXPECT_FALSE(common::minisign::verify(key, *sig, content, Mode::PrehashedOnly));
  EXPECT_TRUE(common::minisign::verify(key, *sig, content, Mode::AllowLegacy));
}

TEST(Minisign, refuses_a_changed_trusted_comment_another_key_and_broken_files) {
  const std::string content = "abc";
  auto key = *PublicKey::parse(signer().key_line());
  auto text = signer().sign_bytes(content, "file:a version:1 channel:stable");
  auto sig = *Signature::parse(text);

  auto changed = sig;
  // The content and its own signature are untouched; the global signature, which covers the
  // trusted comment, is what no longer holds.
  changed.trusted_comment = "file:a version:1 channel:nightly";
  EXPECT_FALSE(common::minisign::verify(key, changed, content, Mode::PrehashedOnly));

  auto bad_global = sig;
  bad_global.global_signature[0] ^= 1;
  EXPECT_FALSE(common::minisign::verify(key, bad_global, content, Mode::PrehashedOnly));

  ReleaseSigner other;
  auto other_key = *PublicKey::parse(other.key_line());
  common::minisign::Verifier v(other_key, sig, Mode::PrehashedOnly);
  // The mismatch of key and signature shows before any content, and finish stays false.
  EXPECT_FALSE(v.usable());
  EXPECT_FALSE(v.finish());

  EXPECT_FALSE(Signature::parse(""));
  EXPECT_FALSE(Signature::parse(text.substr(0, text.find("trusted comment"))));
  std::string no_prefix = text;
  no_prefix.replace(no_prefix.find("trusted comment: "), 17, "comment: ");
  EXPECT_FALSE(Signature::parse(no_prefix));
}

}  // namespace
