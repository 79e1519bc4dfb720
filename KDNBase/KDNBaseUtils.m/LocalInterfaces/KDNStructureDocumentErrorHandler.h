#ifndef KDNStructureDocumentErrorHandler_h
#define KDNStructureDocumentErrorHandler_h
// The problems the parser reports while it reads a structure document, in
// the order found. The limit a parse stopped at is not always the problem
// the parse fails with: a text longer than the parser takes is reported as
// an error, and what follows it then fails the parse as "Extra content at
// the end of the document".

#include <string>
#include <vector>

#include "CATSAXHandlerBase.h"

class KDNStructureDocumentErrorHandler : public CATSAXHandlerBase {
  CATDeclareClass;

 public:
  KDNStructureDocumentErrorHandler();
  ~KDNStructureDocumentErrorHandler() override;

  HRESULT Warning(CATSAXParseException* iException) override;
  HRESULT Error(CATSAXParseException* iException) override;
  HRESULT FatalError(CATSAXParseException* iException) override;

  // The parser's own words for each problem, in the order found.
  const std::vector<std::string>& Messages() const { return m_Messages; }

 private:
  void Take(CATSAXParseException* iException);
  std::vector<std::string> m_Messages;
};

#endif
