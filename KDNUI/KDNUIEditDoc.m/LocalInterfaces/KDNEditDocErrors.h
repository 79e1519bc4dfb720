#ifndef KDNEditDocErrors_h
#define KDNEditDocErrors_h
// What the window and document extensions do with an error their callbacks
// and CATIA-called operations catch: it is shown (KDNCmd::PromptCaughtError;
// null: one that is no CATIA error), released, and the last error cleared.

#include "CATError.h"
#include "KDNCmd.h"

inline void KDNEditDocShowCaught(CATError* pError, const char* pcFile, int iLine) {
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}

#endif
