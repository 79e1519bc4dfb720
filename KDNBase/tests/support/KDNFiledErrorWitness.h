#ifndef KDNFiledErrorWitness_h
#define KDNFiledErrorWitness_h
// Tests of look-ups whose "not there" is a normal answer: such a look-up makes
// no error object, so an error the caller filed before it stays filed however
// many look-ups run (the platform keeps only the latest filed errors):
//   KDNFiledErrorWitness witness;
//   for (int i = 0; i < KDNFiledErrorWitness::kManyLookUps; i++) ... look-ups ...
//   EXPECT_TRUE(witness.StillFiled());

#include <string>

#include "CATError.h"
#include "KDNErrorUtil.h"
#include "KDNTestSupport.h"

class KDNFiledErrorWitness {
 public:
  // More look-ups than the platform keeps filed errors.
  static constexpr int kManyLookUps = 200;

  KDNFiledErrorWitness()
      : m_hr(CATError::GetReturn(
            2, KDNErrorUtil::NewInternalError(KDNErrorUtil::AssertionFailedKey, "witness", __FILE__, __LINE__))) {}
  bool StillFiled() const { return kdn_test::ErrorTextOf(m_hr) == "AssertionFailedERR_1003 witness"; }

  // The text of the error a failed call filed, "plain failure" for none.
  static std::string Reported(HRESULT iHR) { return kdn_test::ErrorTextOf(iHR, "plain failure"); }

 private:
  HRESULT m_hr;
};

#endif
