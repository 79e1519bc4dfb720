// The record a dialog hands to a command it makes by class name.

#include "KDNCmdCreationArgs.h"

#include "CATCommandCreation.h"

KDNCmdCreationArgs* KDNCmdCreationArgs::s_pCurrent = nullptr;

CATCommand* KDNCmdCreationArgs::CreateCommand(const char* pcClassName) {
  // Only this record is recognised while its creation runs; a creation
  // started from inside it has its own.
  KDNCmdCreationArgs* pOuter = s_pCurrent;
  s_pCurrent = this;
  CATCommand* pCommand = ::CATCreateCommandByName(pcClassName, this);
  s_pCurrent = pOuter;
  return pCommand;
}
