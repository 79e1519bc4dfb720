#ifndef KDNCftResultMessage_h
#define KDNCftResultMessage_h
// One result of the file-transfer program: the PDM key of the file object, the
// file name, the result ("OK" for success, anything else a failure) and the
// message, as the program reported them.
//
// Equality: two results are equal when the left one's key is not empty and
// both keys are equal; the other fields take no part. A result with an empty
// key equals nothing.

#include "CATListVal.h"
#include "CATUnicodeString.h"

class KDNCftResultMessage {
 public:
  KDNCftResultMessage() = default;
  KDNCftResultMessage(const CATUnicodeString& usFileObjectKey, const CATUnicodeString& usFileName,
                      const CATUnicodeString& usResult, const CATUnicodeString& usMessage)
      : m_usFileObjectKey(usFileObjectKey), m_usFileName(usFileName), m_usResult(usResult), m_usMessage(usMessage) {}
  KDNCftResultMessage(const KDNCftResultMessage& iOther) = default;
  KDNCftResultMessage(KDNCftResultMessage&& iOther) noexcept = default;
  KDNCftResultMessage& operator=(const KDNCftResultMessage& iOther) = default;
  KDNCftResultMessage& operator=(KDNCftResultMessage&& iOther) noexcept = default;
  ~KDNCftResultMessage() = default;

  const CATUnicodeString& GetFileObjectKey() const { return m_usFileObjectKey; }
  const CATUnicodeString& GetFileName() const { return m_usFileName; }
  const CATUnicodeString& GetResult() const { return m_usResult; }
  const CATUnicodeString& GetMessage() const { return m_usMessage; }

  int operator==(const KDNCftResultMessage& iOther) const;
  int operator!=(const KDNCftResultMessage& iOther) const { return !(*this == iOther); }

 private:
  CATUnicodeString m_usFileObjectKey;
  CATUnicodeString m_usFileName;
  CATUnicodeString m_usResult;
  CATUnicodeString m_usMessage;
};

// Value list of results (deep copies), indexed from 1. Two lists are equal
// when they have the same size and their results are equal position by
// position, so a list holding a result with an empty key equals only itself.
class CATListValKDNCftResultMessage : public CATListVal<KDNCftResultMessage> {
 public:
  using CATListVal<KDNCftResultMessage>::CATListVal;
  CATListValKDNCftResultMessage() = default;

  int operator==(const CATListValKDNCftResultMessage& iOther) const {
    return this == &iOther || CATListVal<KDNCftResultMessage>::operator==(iOther);
  }
  int operator!=(const CATListValKDNCftResultMessage& iOther) const { return !(*this == iOther); }
};

// Whether any result of the list is "OK" (a file that went up), and whether
// any is not (a file that did not).
bool KDNCftAnyResultOk(const CATListValKDNCftResultMessage& Results);
bool KDNCftAnyResultFailed(const CATListValKDNCftResultMessage& Results);

#endif
