#ifndef KDNContextUtil_h
#define KDNContextUtil_h
// Creation of operation contexts. A context is a component of the late type
// "KDNContext" (model library, created by name) handed out through the one
// interface of its role: KDNILoadCtx for a load, KDNIPdmUpdCtx for a PDM
// update, check-in, creation or duplication.
//
// Every context gets the info text "<creator's text>-<n>", n being the
// process-wide creation number m_Index (shared by both roles; the first
// context is 1). Creating a load context begins a load process, creating an
// update context begins a PDM-update process (KDNGlobVarsUtil); the context
// ends it when it goes.

#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmUpdCtx.h"

class KDNContextUtil {
 public:
  // A new load context into *pspILoadCtx, which must be NULL_var. Fails with
  // the assertion error for a null pointer or a handle that is set, with the
  // error of "::CATInstantiateComponent" when the component cannot be made
  // and with the null-handle error "*pspILoadCtx" when it lacks the role.
  static HRESULT CreateContext(const CATUnicodeString& usInfo, KDNILoadCtx_var* pspILoadCtx);
  // The same for a PDM-update context; bDestructorCheck switches the
  // context's destructor checks on.
  static HRESULT CreateContext(const CATUnicodeString& usInfo, KDNIPdmUpdCtx_var* pspIPdmUpdCtx,
                               CATBoolean bDestructorCheck = FALSE);

  // The context's LogElapsedTimeSinceCreation with the label; for NULL_var a
  // trace line only.
  static void LogElapsedTimeSinceCreation(const KDNILoadCtx_var& spILoadCtx, const CATUnicodeString& usContextInfo);
  static void LogElapsedTimeSinceCreation(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                          const CATUnicodeString& usContextInfo);

 private:
  // Contexts created in the process so far (signed, incremented before use).
  static int m_Index;
  // Tests start each case from a process without contexts.
  friend struct KDNContextUtilTestAccess;

  KDNContextUtil() = delete;
};


#endif
