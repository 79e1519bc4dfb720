// The CATIA properties of a node in a request.

#include <gtest/gtest.h>

#include "KDNCatiaProperties.h"
#include "KDNContainerTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

using kdn_test::Narrow;

// The properties element of a record: escaped names and values, and the
// current context product when the session names a context-product method.
TEST_F(KDNContainerTest, CatiaPropertiesWriteTheContextProductWhenTheSessionAsksForIt)
{
  KDNCatiaProperties Properties;
  CATUnicodeString usXml("x");
  ASSERT_EQ(S_OK, Properties.ToXml(&usXml));
  EXPECT_EQ(Narrow(usXml), "x");  // no property, nothing written
  Properties.AppendCatiaProperty("Ma<te>rial", "Steel & \xC3\x9C");

  ASSERT_EQ(S_OK, KDNStoreSession({{"CustomMethod_ContextProduct", "ctx"}}));
  KDNGlobVarsUtil::SetContextProduct("Car & Co\tX", "ID-1");
  usXml.Reset();
  const HRESULT hr = Properties.ToXml(&usXml);
  KDNGlobVarsUtil::SetContextProduct("", "");
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, hr);
  EXPECT_EQ(Narrow(usXml),
            "<catiaProperties><a name=\"Ma&lt;te&gt;rial\">Steel &amp; \xC3\x9C</a>"
            "<a name= \"ContextProduct\">Car &amp; Co\tX</a><a name= \"ContextProductId\">ID-1</a></catiaProperties>");

  usXml.Reset();
  ASSERT_EQ(S_OK, Properties.ToXml(&usXml));  // no session: CAD-neutral tag, no context product
  EXPECT_EQ(Narrow(usXml), "<cadProperties><a name=\"Ma&lt;te&gt;rial\">Steel &amp; \xC3\x9C</a></cadProperties>");
  EXPECT_EQ(ErrorOf(Properties.ToXml(nullptr)), "AssertionFailedERR_1003 pusXmlString != NULL");

  // Control characters leave names and values, except the line feeds of a
  // value: a multi-line description arrives as written. The element is added
  // to what the text already held.
  KDNCatiaProperties MultiLine;
  MultiLine.AppendCatiaProperty("No\tte", "two\nlines\tend\r");
  usXml = "<r>";
  ASSERT_EQ(S_OK, MultiLine.ToXml(&usXml));
  EXPECT_EQ(Narrow(usXml), "<r><cadProperties><a name=\"Note\">two\nlinesend</a></cadProperties>");
}
