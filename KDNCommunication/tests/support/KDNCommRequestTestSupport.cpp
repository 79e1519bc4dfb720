// Reading back the request texts the peer received.

#include "KDNCommRequestTestSupport.h"

#include "KDNTestSupport.h"

namespace kdn_comm_test {

// Parses a request text, finds its "function" element and turns that element's attributes or
// children into short strings a test can compare. RequestFunction() gives a null handle when there
// is no root or no such element, and the functions that start from it return a marker text in that
// case.
CATIDOMElement_var RequestFunction(const std::string& iRequest) {
  const CATIDOMElement_var spRoot = kdn_test::ParseRoot(iRequest.c_str(), false);
  return spRoot ? kdn_test::Descendant(spRoot, "function") : CATIDOMElement_var();
}

std::string RequestFunctionAttribute(const std::string& iRequest, const char* pcAttribute) {
  const CATIDOMElement_var spFunction = RequestFunction(iRequest);
  return spFunction ? kdn_test::AttributeOf(spFunction, pcAttribute) : std::string("<no function>");
}

std::string DescribeRequestElement(const CATIDOMElement_var& spElement, const char* pcLabelAttribute) {
  const std::string Tag = kdn_test::TagOf(spElement);
  // Ends the recursion: child elements of an "a" element are not described.
  if (Tag == "a") return kdn_test::AttributeOf(spElement, "name") + "=" + kdn_test::TextOf(spElement);
  std::string Text = Tag;
  const std::string Label = kdn_test::AttributeOf(spElement, pcLabelAttribute);
  if (!Label.empty()) Text += "[" + Label + "]";
  Text += "(";
  bool bFirst = true;
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spElement)) {
    // With "key" as label attribute, an "o" element with key K1 that holds an attribute id of 5
    // and an empty "r" gives "o[K1](id=5,r())".
    Text += (bFirst ? "" : ",") + DescribeRequestElement(spChild, pcLabelAttribute);
    bFirst = false;
  }
  return Text + ")";
}

std::vector<std::string> RequestPayload(const std::string& iRequest, const char* pcLabelAttribute) {
  const CATIDOMElement_var spFunction = RequestFunction(iRequest);
  if (!spFunction) return {"<no function>"};
  std::vector<std::string> Lines;
  for (const CATIDOMElement_var& spChild : kdn_test::ChildElements(spFunction))
    Lines.push_back(DescribeRequestElement(spChild, pcLabelAttribute));
  return Lines;
}

}  // namespace kdn_comm_test
