#ifndef KDNMessage_h
#define KDNMessage_h
// The base of the system's messages for the user: KDNError, KDNWarning and
// KDNInformation. A message names a key of a message catalogue (nearly always
// "KDNUserMessages") and carries its parameters; receivers tell the three kinds
// apart by class (IsAKindOf "KDNError", "KDNWarning", "KDNInformation"; any
// other error counts as an error) and may read a machine-readable information
// tag, for example "SESSION_TIMEOUT", after testing IsAKindOf "KDNMessage".
//
// Only the message factories (KDNMessageUtil) make messages, with the
// key-and-catalogue constructor; the classes cannot be created by name and
// their error tables are empty.

#include "CATError.h"
#include "CATUnicodeString.h"

class KDNMessage : public CATError {
  CATDeclareClass;

 public:
  explicit KDNMessage(CATErrorId iId);
  KDNMessage(CATErrorId iId, const char* iMsgId, const char* iCatalog);
  KDNMessage(const char* iMsgId, const char* iCatalog);
  // Copies the error state and the information.
  KDNMessage(const KDNMessage& iOther);
  ~KDNMessage() override;

  CATError* CloneSelf() const override;
  [[noreturn]] void raise() override;
  void GetErrorTable(unsigned int* oCount, const CATErrorTableEntry** oTable) const override;
  KDNMessage* Setup(const char* iFile, int iLine);

  CATUnicodeString GetInformation() const;
  void SetInformation(const CATUnicodeString& iInformation);

 private:
  CATUnicodeString m_usInformation;
};

#endif
