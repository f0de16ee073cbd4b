/*
 * Checks the shape of generated ids and that a hundred drawn in a row all differ.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "platform/utils/id.h"

namespace vt {

TEST(NewId, IsACanonicalLowerCaseVersion4Uuid) {
  const QRegularExpression canonical(
      QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
  QSet<QString> seen;
  for (int i = 0; i < 100; ++i) {
    const QString id = newId();
    EXPECT_TRUE(canonical.match(id).hasMatch()) << id.toStdString();
    seen.insert(id);
  }
  // The set drops repeats, so a smaller size means that an id came twice.
  EXPECT_EQ(seen.size(), 100);
}

}  // namespace vt
