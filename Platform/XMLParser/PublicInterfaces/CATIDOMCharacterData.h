#ifndef CATIDOMCharacterData_h
#define CATIDOMCharacterData_h
// Character data: the common part of texts, CDATA sections and comments.
//
// The data is read decoded exactly once: "&amp;lt;" in a file reads as
// "&lt;". It is stored as given and escaped once by the writer. Lengths count
// UTF-16 units, as CATUnicodeString does.

#include "CATIDOMNode.h"

extern const IID IID_CATIDOMCharacterData;

class CATIDOMCharacterData : public virtual CATIDOMNode {
  CATDeclareInterface;

 public:
  virtual HRESULT GetData(CATUnicodeString& oData) = 0;
  // Replaces the data. E_INVALIDARG for characters XML cannot carry, and for a
  // comment holding "--" or ending with "-".
  virtual HRESULT SetData(const CATUnicodeString& iData) = 0;
  virtual HRESULT GetLength(unsigned int& oLength) = 0;
  // Appends to the data (amortised: repeated appends cost in proportion to
  // what is appended). Same checks as SetData.
  virtual HRESULT AppendData(const CATUnicodeString& iData) = 0;
};

CATDeclareHandler(CATIDOMCharacterData, CATIDOMNode);

#endif
