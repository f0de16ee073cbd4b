/*
 * Clicks and types in the invoice design panel and compares the designs it hands to its callback.
 * The fixture gathers them in emitted and does not pass them back, so the panel goes on working
 * from the design it was last given. Tests play the owner themselves by calling setDesign, which
 * also decides what the controls show and which are enabled.
 */
#include "features/companies/presentation/invoice_design_panel.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "platform/l10n/app_l10n_sq.h"
#include "ui/app_switch.h"

namespace vt {

namespace {

class DesignPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = std::make_unique<InvoiceDesignPanel>(
        design, [this](InvoiceDesign changed) { emitted.push_back(changed); }, true, l10n);
    panel->resize(700, 600);
    panel->show();
  }
  // Searches inside the named row, so a field of the same name in another row cannot be picked up.
  QLineEdit* hexOf(const char* row) {
    return panel->findChild<QWidget*>(QString::fromLatin1(row))->findChild<QLineEdit*>("hexField");
  }

  // The panel is declared last and so destroyed first, while the texts and the list its callback
  // fills still exist.
  AppL10nSq l10n;
  InvoiceDesign design{};
  std::vector<InvoiceDesign> emitted;
  std::unique_ptr<InvoiceDesignPanel> panel;
};

}  // namespace

TEST_F(DesignPanelTest, EveryActionEmitsTheWholeDesignOnce) {
  QTest::mouseClick(panel->findChild<QWidget*>("layoutChoice_band"), Qt::LeftButton);
  QTest::mouseClick(panel->findChild<QWidget*>("layoutChoice_classic"), Qt::LeftButton);  // already selected
  QTest::mouseClick(panel->findChild<QWidget*>("accentRow")->findChild<QWidget*>("swatch_2454DA"), Qt::LeftButton);
  panel->findChild<AppToggleRow*>("signaturesRow")->toggle()->click();
  ASSERT_EQ(emitted.size(), 4u);
  EXPECT_EQ(emitted[0], design.copyWith({.layout = "band"}));
  EXPECT_EQ(emitted[1], design);
  EXPECT_EQ(emitted[2], design.copyWith({.accent = 0xFF2454DAu}));
  // The accent picked just before is missing here, because each change is applied to the design
  // last set.
  EXPECT_EQ(emitted[3], design.copyWith({.showSignatures = false}));
}

TEST_F(DesignPanelTest, HexFieldEmitsOnlySixDigitsMadeOpaque) {
  QLineEdit* field = hexOf("accentRow");
  EXPECT_EQ(field->text(), "C9A227");
  struct Case {
    const char* typed;
    const char* shown;
    std::optional<std::uint32_t> emitted;
  };
  // "g12345" loses its letter and is left with five digits, too few to report. "#0a0B0c" loses
  // only the sign, and its six digits get FF in front as full opacity.
  const Case cases[] = {{"c9a227", "c9a227", 0xFFC9A227u}, {"12345", "12345", std::nullopt},
                        {"g12345", "12345", std::nullopt}, {"#0a0B0c", "0a0B0c", 0xFF0A0B0Cu}};
  for (const Case& c : cases) {
    // Emptied before the field is cleared, so a report caused by the clearing would fail the short
    // cases too.
    emitted.clear();
    field->clear();
    QTest::keyClicks(field, QString::fromLatin1(c.typed));
    EXPECT_EQ(field->text(), c.shown) << c.typed;
    if (c.emitted) {
      ASSERT_FALSE(emitted.empty()) << c.typed;
      EXPECT_EQ(emitted.back().accent, *c.emitted);
    } else {
      EXPECT_TRUE(emitted.empty()) << c.typed;
    }
  }
  // The owner's stored value comes back in upper case; a swatch rewrites it.
  panel->setDesign(design.copyWith({.accent = 0xFF0A0B0Cu}), true);
  EXPECT_EQ(field->text(), "0A0B0C");
  panel->setDesign(design.copyWith({.accent = 0xFF087F75u}), true);
  EXPECT_EQ(field->text(), "087F75");
}

TEST_F(DesignPanelTest, LogoControlsFollowTheLogoAndTheSwitch) {
  auto* slider = panel->findChild<QSlider*>("logoSizeSlider");
  auto* logo = panel->findChild<AppToggleRow*>("showLogoRow");
  EXPECT_TRUE(slider->isEnabled());
  EXPECT_EQ(slider->value(), 44);  // the default lies between two stops
  // 47 lies 3 from the stop 50 and 8 from 39, so the slider moves on to 50 and still reports once.
  slider->setValue(47);
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_EQ(emitted.back().logoSize, 50.0);
  EXPECT_EQ(slider->value(), 50);
  // 33 is 5 from 28 and 6 from 39, while 34 is the reverse; 90 is past the last stop and is held
  // at 72.
  for (double size : {28.0, 33.0, 34.0, 72.0, 90.0}) {
    EXPECT_EQ(InvoiceDesignPanel::nearestStop(size), size <= 33 ? 28 : size < 45 ? 39 : 72) << size;
  }
  panel->setDesign(design, false);
  EXPECT_FALSE(logo->isEnabled());
  EXPECT_FALSE(slider->isEnabled());
  // With a logo present but switched off, the switch stays usable so that the logo can be turned
  // on again.
  panel->setDesign(design.copyWith({.showLogo = false}), true);
  EXPECT_TRUE(logo->isEnabled());
  EXPECT_FALSE(slider->isEnabled());
}

}  // namespace vt
