#ifndef KDNPdmMessage_h
#define KDNPdmMessage_h
// A message for the user that came with a PDM server response (or that an
// update context raised itself): its text, its severity and the severity's
// name. A plain value record; nothing changes it after construction except
// assignment.
//
// Built from a type name, the record keeps the name as given and derives the
// type from it (exact comparison with "INFORMATION", "WARNING", "ERROR"; any
// other name gives KDN_PDM_MESSAGE_TYPE_INVALID). Built from a type, it keeps
// the type as given and derives the name (a value outside 1 to 3 gets
// "KDN_PDM_MESSAGE_TYPE_INVALID").

#include "CATListVal.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

enum KDNPdmMessageType : int {
  KDN_PDM_MESSAGE_TYPE_INVALID = 0,
  KDN_PDM_MESSAGE_TYPE_INFORMATION = 1,
  KDN_PDM_MESSAGE_TYPE_WARNING = 2,
  KDN_PDM_MESSAGE_TYPE_ERROR = 3
};

class KDNPdmMessage {
 public:
  KDNPdmMessage(const CATUnicodeString& usMessage, const CATUnicodeString& usMessageType);
  KDNPdmMessage(const CATUnicodeString& usMessage, KDNPdmMessageType MessageType);
  KDNPdmMessage(const KDNPdmMessage& iOther) = default;
  KDNPdmMessage(KDNPdmMessage&& iOther) noexcept = default;
  KDNPdmMessage& operator=(const KDNPdmMessage& iOther) = default;
  KDNPdmMessage& operator=(KDNPdmMessage&& iOther) noexcept = default;
  ~KDNPdmMessage() = default;

  // Same type and same text; the type names take no part.
  int operator==(const KDNPdmMessage& iOther) const;
  int operator!=(const KDNPdmMessage& iOther) const;

  // The text and, when pType is given, the type.
  HRESULT GetMessageW(CATUnicodeString* pusMessage, KDNPdmMessageType* pType = nullptr) const;
  CATUnicodeString Message() const { return m_usMessage; }
  // The type's name (not the numeric type).
  CATUnicodeString MessageType() const { return m_usMessageType; }

  // Through the trace gate: "PDM message (<type name>):[<text>]".
  void Print() const;

 private:
  CATUnicodeString m_usMessage;
  KDNPdmMessageType m_MessageType;
  CATUnicodeString m_usMessageType;
};

// Value list of messages: holds copies of the records it is given.
class CATListValKDNPdmMessage : public CATListVal<KDNPdmMessage> {
 public:
  CATListValKDNPdmMessage() = default;
  explicit CATListValKDNPdmMessage(int iInitialAlloc) : CATListVal<KDNPdmMessage>(iInitialAlloc) {}
  // The second number is not used.
  CATListValKDNPdmMessage(int iInitialAlloc, int) : CATListVal<KDNPdmMessage>(iInitialAlloc) {}
};

#endif
