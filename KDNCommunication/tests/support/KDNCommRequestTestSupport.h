#ifndef KDNCommRequestTestSupport_h
#define KDNCommRequestTestSupport_h
// Reading back the request texts the peer received: the "function" element
// and its children described one per line. Texts are read through the parser
// (decoded once).

#include <string>
#include <vector>

#include "CATIDOMElement.h"

namespace kdn_comm_test {

// The "function" element of a request text (null when there is none).
CATIDOMElement_var RequestFunction(const std::string& iRequest);

// An attribute of the request's "function" element ("<no function>" when
// there is none).
std::string RequestFunctionAttribute(const std::string& iRequest, const char* pcAttribute);

// An element of a request as one line: "name=text" for an attribute element
// "a", else the tag, "[label]" when it has the label attribute given (say
// "key" or "name"), and its child elements described in parentheses.
std::string DescribeRequestElement(const CATIDOMElement_var& spElement, const char* pcLabelAttribute);

// The children of the request's "function" element, described;
// {"<no function>"} when there is none.
std::vector<std::string> RequestPayload(const std::string& iRequest, const char* pcLabelAttribute);

}  // namespace kdn_comm_test

#endif
