#ifndef CATInteractiveApplication_h
#define CATInteractiveApplication_h
// The application of an interactive session: the loop of CATApplication
// with a display the program can have refreshed at once.
//
//   if (CATInteractiveApplication* pApp = dynamic_cast<CATInteractiveApplication*>(CATApplication::MainApplication()))
//     pApp->UpdateDisplay();   // may throw a CATError
//
// The main application made on first use (CATApplication::MainApplication)
// is an interactive one; a batch program makes a plain CATApplication of its
// own first, which has no display.
//
// Nothing is drawn: UpdateDisplay counts the refreshes. A refresh cannot
// always be made (the display is busy with another one): a test asks the next
// refreshes to fail, and each of them then throws a CATError instead.

#include "CATApplication.h"

class CATInteractiveApplication : public CATApplication {
 public:
  CATInteractiveApplication();
  ~CATInteractiveApplication() override;

  // Refreshes the display; throws a CATError when it cannot.
  void UpdateDisplay();

  // ---- the record of the stand-in ----
  // The refreshes made (failed ones not counted).
  int GetUpdateDisplayCount() const { return _updateDisplayCount; }
  // The next iCount refreshes of any interactive application fail.
  static void FailNextUpdateDisplays(int iCount);

 private:
  int _updateDisplayCount = 0;
};

#endif
