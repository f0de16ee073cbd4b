/*
 * Pins how the look of an invoice is stored as JSON, read back and copied with changes. Reading
 * falls back to defaults instead of failing, and it replaces the former default accent only in a
 * document without a version. Because writing adds the version, the same colour survives when it
 * was chosen.
 */
#include <gtest/gtest.h>

#include "features/companies/domain/invoice_design.h"

namespace vt {

TEST(InvoiceDesign, DefaultDesign) {
  const InvoiceDesign design;
  EXPECT_EQ(design.toJson(), (Json{{"layout", "classic"},
                                   {"accent", 0xFFC9A227u},
                                   {"show_logo", true},
                                   {"logo_size", 44.0},
                                   {"show_sender", false},
                                   {"show_signatures", true},
                                   {"ink", 0xFF17211Cu},
                                   {"version", 2}}));
  // A value that is no object, or an object without keys, gives the default design and does not
  // throw.
  for (const Json& value : {Json(nullptr), Json("classic"), Json::array(), Json::object()}) {
    EXPECT_EQ(InvoiceDesign::fromJson(value), design) << value.dump();
  }
}

TEST(InvoiceDesign, FromJsonReadsIntegersOrRealsAndFallsBackPerKey) {
  // A real number loses its fraction, so 4278190335.9 reads as 4278190335, and the integer 60
  // serves as a size. The null show_signatures takes its own default, true, without disturbing the
  // other keys.
  const Json stored{{"layout", "minimal"},  {"accent", 4278190335.9}, {"show_logo", false}, {"logo_size", 60},
                    {"show_sender", true},  {"show_signatures", nullptr}, {"ink", 4278190080}};
  const InvoiceDesign design = InvoiceDesign::fromJson(stored);
  EXPECT_EQ(design.layout, QStringLiteral("minimal"));
  EXPECT_EQ(design.accent, 4278190335u);
  EXPECT_FALSE(design.showLogo);
  EXPECT_EQ(design.logoSize, 60.0);
  EXPECT_TRUE(design.showSender);
  EXPECT_TRUE(design.showSignatures);
  EXPECT_EQ(design.ink, 4278190080u);
  EXPECT_EQ(InvoiceDesign::fromJson(design.toJson()), design);
}

TEST(InvoiceDesign, FormerDefaultAccentReadsAsTheCurrentOne) {
  EXPECT_EQ(InvoiceDesign::fromJson(Json{{"accent", 4279463755}}).accent, 4291404327u);
  EXPECT_EQ(InvoiceDesign::fromJson(Json{{"accent", 4279463755.0}}).accent, 4291404327u);
  // One above the former default is already another colour and is kept.
  EXPECT_EQ(InvoiceDesign::fromJson(Json{{"accent", 4279463756}}).accent, 4279463756u);
  // A null version counts as no version, so the accent is still replaced.
  EXPECT_EQ(InvoiceDesign::fromJson(Json{{"accent", 4279463755u}, {"version", nullptr}}).accent, 4291404327u);
}

TEST(InvoiceDesign, AChosenFormerDefaultAccentReadsBackAsChosen) {
  // The second swatch of the design panel is the former default's colour.
  const InvoiceDesign chosen = InvoiceDesign{}.copyWith({.accent = 0xFF136F4Bu});
  // toJson writes version 2, which tells the reader that this accent was chosen and must not be
  // replaced.
  EXPECT_EQ(InvoiceDesign::fromJson(chosen.toJson()).accent, 0xFF136F4Bu);
  EXPECT_EQ(InvoiceDesign::fromJson(chosen.toJson()), chosen);
  // And the current default written back stays the current default.
  EXPECT_EQ(InvoiceDesign::fromJson(InvoiceDesign{}.toJson()).accent, 0xFFC9A227u);
}

TEST(InvoiceDesign, CopyWithNeverChangesShowSender) {
  // The sender is switched on because its default is false: a copy that started from the defaults
  // would lose it and fail the comparison.
  const InvoiceDesign design = InvoiceDesign::fromJson(Json{{"show_sender", true}});
  const InvoiceDesign changed =
      design.copyWith({.layout = "band", .accent = 1u, .showLogo = false, .logoSize = 30.0, .showSignatures = false,
                       .ink = 2u});
  EXPECT_EQ(changed, (InvoiceDesign{.layout = "band",
                                    .accent = 1u,
                                    .showLogo = false,
                                    .logoSize = 30.0,
                                    .showSender = true,
                                    .showSignatures = false,
                                    .ink = 2u}));
  EXPECT_EQ(design.copyWith({}), design);
}

}  // namespace vt
