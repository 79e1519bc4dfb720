// The store's part-number proposals ("fetchPartnumber").

#include "KDNPdmPeerStoreServerPartNumbers.h"

#include <map>
#include <string>
#include <vector>

#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerXml.h"

namespace {

// A part number split into the text before its trailing digits and those
// digits; false when it does not end in a digit.
bool PartNumberSplit(const std::string& iPartNumber, std::string& oPrefix, std::string& oDigits) {
  size_t iAt = iPartNumber.size();
  while (iAt > 0 && iPartNumber[iAt - 1] >= '0' && iPartNumber[iAt - 1] <= '9') --iAt;
  if (iAt == iPartNumber.size()) return false;
  oPrefix = iPartNumber.substr(0, iAt);
  oDigits = iPartNumber.substr(iAt);
  return true;
}

// The digits one more, as a decimal text of at least iWidth digits.
std::string PartNumberNext(const std::string& iDigits, size_t iWidth) {
  std::string Next = iDigits;
  int iCarry = 1;
  for (size_t i = Next.size(); i > 0 && iCarry; --i) {
    const int iDigit = Next[i - 1] - '0' + iCarry;
    Next[i - 1] = static_cast<char>('0' + iDigit % 10);
    iCarry = iDigit / 10;
  }
  if (iCarry) Next.insert(Next.begin(), '1');
  if (Next.size() < iWidth) Next.insert(0, iWidth - Next.size(), '0');
  return Next;
}

// Whether the digits a stand for a larger number than b.
bool PartNumberGreater(const std::string& a, const std::string& b) {
  const size_t ia = a.find_first_not_of('0'), ib = b.find_first_not_of('0');
  const std::string sa = ia == std::string::npos ? "" : a.substr(ia), sb = ib == std::string::npos ? "" : b.substr(ib);
  return sa.size() != sb.size() ? sa.size() > sb.size() : sa > sb;
}

// The "CatiaPartNumber" of a request's "o" (in its "catiaProperties").
std::string PartNumberOf(const CATIDOMElement_var& iObject, const KDNPdmPeerStoreActionTools& iTools) {
  const std::vector<CATIDOMElement_var> properties = KDNPdmPeerChildren(iObject, "catiaProperties");
  return iTools.attribute(properties.empty() ? iObject : properties[0], "CatiaPartNumber");
}

}  // namespace

std::string KDNPdmPeerFetchPartnumber(const CATIDOMElement_var& iFunctionElement,
                                      const KDNPdmPeerStoreActionTools& iTools, const std::string& iClaimedCount) {
  const std::vector<CATIDOMElement_var> objects = KDNPdmPeerChildren(iFunctionElement, "o");
  std::string cls;
  std::vector<std::string> seen;  // part numbers of the request
  if (!objects.empty()) {
    cls = iTools.attribute(objects[0], "Class");
    seen.push_back(PartNumberOf(objects[0], iTools));
  }
  for (const CATIDOMElement_var& siblings : KDNPdmPeerChildren(iFunctionElement, "siblings"))
    for (const CATIDOMElement_var& o : KDNPdmPeerChildren(siblings, "o")) seen.push_back(PartNumberOf(o, iTools));

  // The numberings of the class, in the store's order.
  std::vector<std::string> prefixes;
  std::map<std::string, std::string> highest;  // prefix -> digits
  KDNPdmPeerSqlStatement& numbered = iTools.statement(
      "SELECT k.value FROM items i JOIN kdninfo k ON k.key = i.key WHERE k.name = 'CatiaPartNumber' AND i.class = ? "
      "AND i.is_current = 1 ORDER BY i.position, i.key");
  numbered.Bind(1, cls);
  while (numbered.Step()) {
    std::string prefix, digits;
    if (!PartNumberSplit(numbered.Text(0), prefix, digits)) continue;
    if (highest.emplace(prefix, digits).second) prefixes.push_back(prefix);
  }
  if (!prefixes.empty()) {
    // The highest number of each numbering among every current item and the
    // request's products.
    auto Take = [&](const std::string& iPartNumber) {
      std::string prefix, digits;
      if (!PartNumberSplit(iPartNumber, prefix, digits)) return;
      const auto found = highest.find(prefix);
      if (found != highest.end() && PartNumberGreater(digits, found->second)) found->second = digits;
    };
    KDNPdmPeerSqlStatement& all = iTools.statement(
        "SELECT k.value FROM items i JOIN kdninfo k ON k.key = i.key WHERE k.name = 'CatiaPartNumber' "
        "AND i.is_current = 1");
    while (all.Step()) Take(all.Text(0));
    for (const std::string& partNumber : seen) Take(partNumber);
  }
  std::string body;
  for (size_t i = 0; i < prefixes.size(); ++i) {
    const std::string n = std::to_string(i);
    const std::string& digits = highest[prefixes[i]];
    const std::string partNumber = prefixes[i] + PartNumberNext(digits, digits.size());
    body += "<Partnumber_" + n + ">" + KDNPdmPeerEscape(partNumber) + "</Partnumber_" + n + ">";
    body += "<Class_" + n + ">" + KDNPdmPeerEscape(cls) + "</Class_" + n + ">";
    body += "<Description_" + n + "></Description_" + n + ">";
    body += "<Nomenclature_" + n + "></Nomenclature_" + n + ">";
    body += "<Info_" + n + ">" + KDNPdmPeerEscape("Next number after " + prefixes[i] + digits) + "</Info_" + n + ">";
    body += "<UseNomenclatureForInstanceName_" + n + ">false</UseNomenclatureForInstanceName_" + n + ">";
  }
  return "<Count>" + (iClaimedCount.empty() ? std::to_string(prefixes.size()) : iClaimedCount) + "</Count>" + body;
}
