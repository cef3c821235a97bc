// The double's rule for a real-money purchase (store/iap_sync): the receipt must carry the store's
// signature (HMAC-SHA256 under the setting store.receipt_key) and name the request's transaction
// and the product of the package asked for (the setting store.product_prefix and the package's
// store id). Each transaction grants the package's coins and points once, raised by the package's
// running currency sale; a transaction seen before is answered with the processed-without-grant
// code. The sale check (store/iap_sales) answers the package's sales.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "api/vc_web_constants.h"
#include "engine/settings.h"
#include "devserver/protocol_texts.h"
#include "devserver/server_core.h"

namespace devserver {
namespace {

namespace e = texts::errors;
namespace ops = VCWebPaths;
namespace keys = VCWebKeys;

constexpr std::string_view kTransactionKey = "transactionID";
constexpr std::string_view kReceiptKey = "receiptData";

struct ReceiptContent {
  std::string transaction;
  std::string product;
};

// The receipt's content when its signature holds under the key.
std::optional<ReceiptContent> ReadReceipt(const std::string& receipt, const std::string& key) {
  // A receipt is Base64 text, a dot and the signature in lower-case hex. The signature covers the
  // Base64 text as sent, so it is checked before the content is decoded or parsed.
  const size_t dot = receipt.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  const std::string body = receipt.substr(0, dot);
  const std::string signature = receipt.substr(dot + 1);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int macSize = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(body.data()), body.size(), mac, &macSize)) {
    return std::nullopt;
  }
  std::string expected(macSize * 2, '0');
  // Each pass writes two hex digits and a NUL that the next pass overwrites. The last NUL lands on
  // the string's own terminator, so 32 MAC bytes give exactly 64 characters.
  for (unsigned int i = 0; i < macSize; ++i) std::snprintf(expected.data() + 2 * i, 3, "%02x", mac[i]);
  // The sizes must match first, since CRYPTO_memcmp reads that many bytes from both sides; its
  // time does not depend on where they differ.
  if (signature.size() != expected.size() ||
      CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
    return std::nullopt;
  }
  const std::optional<std::string> content = DecodeBase64(body);
  if (!content) return std::nullopt;
  const Json parsed = ParseBounded(*content);
  const std::optional<std::string> transaction = Text(parsed, "transaction");
  const std::optional<std::string> product = Text(parsed, "product");
  if (!transaction || !product) return std::nullopt;
  return ReceiptContent{*transaction, *product};
}

// The checks go from the request's fields to the package, the receipt and last the transaction
// record, so a refused receipt does not use up its transaction id.
HttpAnswer Sync(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  const std::optional<std::string> transaction = Text(call.payload, kTransactionKey);
  const std::optional<std::string> receipt = Text(call.payload, kReceiptKey);
  const std::optional<int64_t> packageId = Int(call.payload, keys::OrderPackageID);
  if (!transaction || transaction->empty() || !receipt || !packageId) return HttpAnswer::Error(e::kMissingValue);
  const OrderPackageEntry* package = core.catalogue.OrderPackage(*packageId);
  if (!package) return HttpAnswer::Error(e::kUnknownItem);
  const std::optional<ReceiptContent> content =
      ReadReceipt(*receipt, Settings::GetString("store.receipt_key", "velocare-dev-receipt-key"));
  // With the default prefix, a package whose store id is coins1 needs a receipt for vc.coins1.
  const std::string product = Settings::GetString("store.product_prefix", "vc.") + package->storeId;
  if (!content || content->transaction != *transaction || content->product != product) {
    core.Log("store purchase refused: the receipt does not hold");
    return HttpAnswer::Error(e::kBadReceipt);
  }
  // This record is the gate to the credit: a repeated transaction id stops here, whichever player
  // sends it.
  if (!core.state.RecordStorePurchase(*transaction, player.userId, *packageId)) {
    return HttpAnswer::Error(e::kProcessedWithoutGrant);
  }
  const std::optional<int64_t> sale = core.CurrencySaleOf(*packageId);
  // The sale's value is a percentage added on top, rounded up: 99 coins at 25 give 99 * 1.25 =
  // 123.75, so 124. Without a sale, or for an amount of 0 or less, the amount stays as it is.
  const auto raised = [&sale](int64_t amount) {
    if (!sale || amount <= 0) return amount;
    return static_cast<int64_t>(std::ceil(static_cast<double>(amount) * ((100.0 + static_cast<double>(*sale)) / 100.0)));
  };
  core.state.Charge(player.userId, raised(package->coins), raised(package->points));
  HttpAnswer answer;
  // Carries the whole sales list, not just this package's; without sales the answer gets no
  // payload.
  if (!core.sales.empty()) answer.payload = Json{{"sales", core.sales}};
  return answer;
}

// The sale check after a cancelled purchase: the package's sales.
HttpAnswer SaleCheck(ServerCore& core, const HttpCall& call) {
  const std::optional<int64_t> packageId = Int(call.payload, keys::OrderPackageID);
  if (!packageId) return HttpAnswer::Error(e::kMissingValue);
  // Unlike SaleOf, this ignores a sale's state and end date, so sales that raise no grant are
  // listed too. Without a match the answer holds an empty array.
  Json sales = Json::array();
  for (const Json& sale : core.sales) {
    if (Int(sale, "itemType") == 1 && Int(sale, "itemID") == *packageId) sales.push_back(sale);
  }
  HttpAnswer answer;
  answer.payload = Json{{"sales", std::move(sales)}};
  return answer;
}

// A coupon: known, not expired, meant for the caller and not redeemed by the caller before;
// credits its coins, or else its gems, and answers them.
HttpAnswer RedeemCoupon(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  const std::optional<std::string> code = Text(call.payload, keys::CouponCode);
  if (!code || code->empty()) return HttpAnswer::Error(e::kMissingValue);
  const DevServerOptions::Coupon* coupon = nullptr;
  // The loop runs to the end, so of several coupons with one code the last counts.
  for (const auto& known : core.options.coupons) {
    if (known.code == *code) coupon = &known;
  }
  if (!coupon) return HttpAnswer::Error(e::kCouponUnknown);
  if (coupon->expired) return HttpAnswer::Error(e::kCouponExpired);
  if (!coupon->forUserId.empty() && coupon->forUserId != player.userId) return HttpAnswer::Error(e::kCouponNotForPlayer);
  // Recorded after the other checks, so a coupon refused as expired or meant for someone else
  // stays unredeemed.
  if (!core.state.RecordCouponRedemption(*code, player.userId)) return HttpAnswer::Error(e::kCouponRedeemed);
  const int64_t coins = coupon->coins;
  // A coupon with 100 coins and 5 gems pays 100 coins and 0 gems.
  const int64_t gems = coins != 0 ? 0 : coupon->gems;
  core.state.Charge(player.userId, coins, gems);
  HttpAnswer answer;
  answer.payload = Json{{"data", Json{{"coins", coins}, {"gems", gems}}}};
  return answer;
}

constexpr int64_t kServerDaySeconds = 86400;

// The fixture's pack dictionary, or null.
const Json* FixturePack(const ServerCore& core) {
  // The pointer reaches into the core's own fixture and holds only while that stays unchanged.
  const auto pack = core.splashFixture.find("starterPack");
  return pack != core.splashFixture.end() && pack->is_object() ? &*pack : nullptr;
}

// Today's bonus (store/daily_bonus): a day of 1 to 7 the catalogue lists, once per player per
// server day; credits the day's cash or gems.
HttpAnswer ClaimDailyBonus(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  const std::optional<int64_t> day = Int(call.payload, keys::BonusDay);
  if (!day || *day < 1 || *day > 7) return HttpAnswer::Error(e::kMissingValue);
  const DailyBonusEntry* bonus = core.catalogue.DailyBonus(*day);
  if (!bonus) return HttpAnswer::Error(e::kUnknownItem);
  // Whole days of the server clock: seconds 172800 to 259199 are day 2.
  const int64_t serverDay = core.NowSeconds() / kServerDaySeconds;
  bool claimed = false;
  // The grant record and the credit share one transaction, so an exception between them undoes
  // both and the player can claim again.
  core.state.Transaction([&] {
    // The name holds the server day, not the requested bonus day, so asking for day 4 after day 3
    // within one server day is refused.
    claimed = core.state.RecordOnceGrant(player.userId, "daily-bonus/" + std::to_string(serverDay));
    if (!claimed) return false;
    // A negative quantity counts as 0, so a bonus takes nothing from the balance.
    const int64_t quantity = std::max<int64_t>(0, bonus->quantity);
    core.state.Charge(player.userId, bonus->rewardType == 0 ? quantity : 0, bonus->rewardType == 1 ? quantity : 0);
    return true;
  });
  if (!claimed) return HttpAnswer::Error(e::kDailyBonusClaimed);
  return HttpAnswer{};
}

// "{base}" in every text of the fixture becomes the double's base address.
Json WithBase(const Json& value, const std::string& base) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    // The search resumes behind the inserted address, so a base that itself holds the placeholder
    // cannot make the loop endless; 6 is the placeholder's length.
    for (size_t at = text.find("{base}"); at != std::string::npos; at = text.find("{base}", at + base.size())) {
      text.replace(at, 6, base);
    }
    return text;
  }
  Json copy = value;
  if (value.is_object()) {
    for (auto& [key, member] : copy.items()) member = WithBase(member, base);
  } else if (value.is_array()) {
    for (auto& member : copy) member = WithBase(member, base);
  }
  return copy;
}

}  // namespace

// Copies the fixture into the answer's extras, which other code may have begun to fill. The news
// screens go in whether or not a pack is offered; the display location and end date accompany the
// pack only.
void AddSplashFixture(ServerCore& core, StateStore& state, const std::string& userId, Json& extras) {
  if (!core.splashFixture.is_object()) return;
  const Json fixture = WithBase(core.splashFixture, core.BaseUrl());
  if (const auto news = fixture.find("splashScreens"); news != fixture.end()) extras["splashScreens"] = *news;
  const Json* pack = FixturePack(core);
  // A bought pack is offered no more.
  if (!pack || state.StarterPackBought(userId, Int(*pack, "starterPackID").value_or(0))) return;
  extras["starterPack"] = fixture["starterPack"];
  extras["displayLocation"] = fixture.value("displayLocation", false);
  // The fixture gives the end relative to now: 3600 means one hour after the call, so the offer's
  // end moves with each answer.
  if (const std::optional<int64_t> fromNow = Int(fixture, "endDateFromNow")) {
    extras["endDate"] = core.NowSeconds() + *fromNow;
  }
}

// Item type 1 marks a sale on an order package, the same number SaleCheck filters on.
std::optional<int64_t> ServerCore::CurrencySaleOf(int64_t orderPackageId) const { return SaleOf(1, orderPackageId); }

// Returns the first running sale of the item, in list order. A sale runs only with an explicit
// state of 0, as a missing state is read as 1. An end date of 0 or none means no end, and a sale
// still runs in the second it ends. One without a value, or with 0, is passed over for the next.
std::optional<int64_t> ServerCore::SaleOf(int64_t itemType, int64_t itemId) const {
  const double now = Now();
  for (const Json& sale : sales) {
    if (Int(sale, "itemType") != itemType || Int(sale, "itemID") != itemId || Int(sale, "state").value_or(1) != 0) {
      continue;
    }
    const int64_t end = Int(sale, "endDate").value_or(0);
    if (end != 0 && static_cast<double>(end) < now) continue;
    const std::optional<int64_t> value = Int(sale, "value");
    if (value && *value != 0) return value;
  }
  return std::nullopt;
}

// An empty result means the path is not one of these four, not that the request failed. A path
// added here belongs in IsStorePurchaseEndpoint too, or the two disagree.
std::optional<HttpAnswer> HandleStorePurchase(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  if (call.path == ops::PurchaseSync) return Sync(core, call, player);
  if (call.path == ops::StoreSales) return SaleCheck(core, call);
  if (call.path == ops::Coupon) return RedeemCoupon(core, call, player);
  if (call.path == ops::DailyBonus) return ClaimDailyBonus(core, call, player);
  return std::nullopt;
}

bool IsStorePurchaseEndpoint(const std::string& path) {
  return path == ops::PurchaseSync || path == ops::StoreSales || path == ops::Coupon || path == ops::DailyBonus;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  // Every 4 characters decode to 3 bytes, padding included, so this is the most EVP_DecodeBlock
  // can write.
  std::string out(text.size() / 4 * 3, '\0');
  const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                     reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes, which are cut off here: "TQ==" decodes to 3
  // bytes, and dropping 2 leaves the single byte "M".
  size_t padding = 0;
  if (text.ends_with("==")) padding = 2;
  else if (text.ends_with("=")) padding = 1;
  out.resize(static_cast<size_t>(length) - padding);
  return out;
}

}  // namespace devserver
