// The web-client address of the open-in-web-client command: the base, "/",
// the client's path, the item type and the key; item type and key encoded
// so that nothing they hold can change what the address asks for, and a
// base that is not http(s) refused; and
// the command on the objects the query dialog hands it: one object only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNOpenInArasCmd.h"
#include "KDNPdmPropertiesTestFixture.h"
#include "KDNTestSupport.h"

namespace open_in_aras_address_test {

using kdn_test::Narrow;

struct AddressRow {
  const char* base;
  const char* uri;
  const char* itemType;
  const char* key;
  const char* address;  // null: refused
};

TEST(OpenInArasAddress, IsBuiltFromBaseClientPathItemTypeAndKey) {
  const AddressRow Rows[] = {
      {"https://pdm.example.com/InnovatorServer", "", "CAD", "DEMO-P100",
       "https://pdm.example.com/InnovatorServer/?StartItem=CAD:DEMO-P100"},
      // The separator follows the base also when it ends in "/".
      {"https://pdm.example.com/", "", "CAD", "DEMO-P100", "https://pdm.example.com//?StartItem=CAD:DEMO-P100"},
      {"HTTP://pdm:8080", "Client/default.aspx", "Part", "9A7B_1.2", "HTTP://pdm:8080/Client/default.aspx?StartItem=Part:9A7B_1.2"},
      // Blanks and markup in the item type are encoded, never inserted.
      {"https://pdm", "", "CAD Product", "K1", "https://pdm/?StartItem=CAD%20Product:K1"},
      {"https://pdm", "", "A&b=<x>\"", "K1", "https://pdm/?StartItem=A%26b%3D%3Cx%3E%22:K1"},
      {"https://pdm", "", "Ü", "K1", "https://pdm/?StartItem=%C3%9C:K1"},
      // So is what the key holds beyond letters, digits, "-", "." and "_".
      {"https://pdm", "", "CAD", "<script>alert(1)</script>",
       "https://pdm/?StartItem=CAD:%3Cscript%3Ealert%281%29%3C%2Fscript%3E"},
      {"https://pdm", "", "CAD", "K1&StartItem=Other:K2", "https://pdm/?StartItem=CAD:K1%26StartItem%3DOther%3AK2"},
      {"https://pdm", "", "CAD", "K 1", "https://pdm/?StartItem=CAD:K%201"},
      {"https://pdm", "", "CAD", "K\"1", "https://pdm/?StartItem=CAD:K%221"},
      {"https://pdm", "", "CAD", "", "https://pdm/?StartItem=CAD:"},
      // Bases that are no web address start nothing.
      {"sqlite:/tmp/peer.db", "", "CAD", "K1", nullptr},
      {"file:///etc/passwd", "", "CAD", "K1", nullptr},
      {"calc.exe", "", "CAD", "K1", nullptr},
      {"", "", "CAD", "K1", nullptr},
      {"https://pdm", "", "", "K1", nullptr},
  };
  for (const AddressRow& r : Rows) {
    SCOPED_TRACE(std::string(r.base) + " | " + r.itemType + " | " + r.key);
    CATUnicodeString usAddress("untouched"), usReason;
    const HRESULT hr = KDNOpenInArasCmd::BuildWebClientAddress(r.base, r.uri, CATUnicodeString(r.itemType),
                                                                CATUnicodeString(r.key), &usAddress, &usReason);
    if (r.address) {
      EXPECT_EQ(hr, S_OK);
      EXPECT_EQ(Narrow(usAddress), r.address);
    } else {
      EXPECT_EQ(hr, E_INVALIDARG);
      EXPECT_EQ(Narrow(usAddress), "untouched");
      EXPECT_FALSE(Narrow(usReason).empty());
    }
  }
}

class OpenInArasRun : public kdn_pdmprops_test::PdmPropertiesTest {};

// The web client opens one object: two objects handed over open nothing and
// the user is told why.
TEST_F(OpenInArasRun, TwoObjectsOpenNothingAndSayWhy) {
  Seed(Part("P1", "Frame") + Part("P2", "Tube"));
  m_Env.Set("KDN_ARAS_CLIENT_TARGET_URL", "https://pdm.example.com");
  m_Env.Set("KDN_WEBBROWSER", "/nonexistent/kdn-test-browser");
  CATListValCATBaseUnknown_var Both;
  for (const char* pcKey : {"P1", "P2"}) Both.Append(CATBaseUnknown_var(Node(pcKey)));
  ASSERT_NE(nullptr, new KDNOpenInArasCmd(Both));
  RunLoop();
  const std::vector<std::string> Shown = Boxes();
  ASSERT_EQ(1u, Shown.size());
  EXPECT_NE(std::string::npos, Shown[0].find("This action works on one node only.")) << Shown[0];
}

}  // namespace open_in_aras_address_test
