#ifndef KDNCftResultMessage_h
#define KDNCftResultMessage_h
// One result of the file-transfer program: the PDM key of the file object, the
// file name, the result ("OK" for success) and the message, as the program
// reported them.

#include "CATListVal.h"
#include "CATUnicodeString.h"

class KDNCftResultMessage {
 public:
  KDNCftResultMessage() = default;
  KDNCftResultMessage(const CATUnicodeString& usFileObjectKey, const CATUnicodeString& usFileName,
                      const CATUnicodeString& usResult, const CATUnicodeString& usMessage)
      : m_usFileObjectKey(usFileObjectKey), m_usFileName(usFileName), m_usResult(usResult), m_usMessage(usMessage) {}

  const CATUnicodeString& GetFileObjectKey() const { return m_usFileObjectKey; }
  const CATUnicodeString& GetFileName() const { return m_usFileName; }
  const CATUnicodeString& GetResult() const { return m_usResult; }
  const CATUnicodeString& GetMessage() const { return m_usMessage; }

  int operator==(const KDNCftResultMessage& iOther) const {
    return m_usFileObjectKey == iOther.m_usFileObjectKey && m_usFileName == iOther.m_usFileName &&
           m_usResult == iOther.m_usResult && m_usMessage == iOther.m_usMessage;
  }

 private:
  CATUnicodeString m_usFileObjectKey;
  CATUnicodeString m_usFileName;
  CATUnicodeString m_usResult;
  CATUnicodeString m_usMessage;
};

// Value list of results, indexed from 1.
class CATListValKDNCftResultMessage : public CATListVal<KDNCftResultMessage> {
 public:
  CATListValKDNCftResultMessage() = default;
};

#endif
