#ifndef CATCommandCreation_h
#define CATCommandCreation_h
// Commands made by class name: what a command header starts when it is
// picked, and what the host's "command" verb calls.
//
// A library registers, for each command class it offers, the creation
// function fctCreate<Class>, which takes the argument of the header that
// starts the command (an opaque pointer, null when the header has none) and
// returns a new command of the class (one reference, the creation reference,
// which the command gives back when it ends) or null:
//
//   CATCommand* fctCreateKDNLoginCmd(void* iArgument) { ... }
//   CATImplementCommandCreation(KDNLoginCmd);   // at namespace scope
//
// The registration runs when the library is loaded. A class that is not
// registered yet when it is asked for is looked for after loading the library
// the caller names (a header's load name), then the libraries that the
// dictionary (CATMetaClass.h) names for the class name.

#include "CATCommand.h"

typedef CATCommand* (*CATCommandCreateFunction)(void* iArgument);

// Registers the creation function of a class; a second registration of the
// same class keeps the first. False for a null or empty name or function.
bool CATRegisterCommandCreation(const char* iClassName, CATCommandCreateFunction iCreate);

// Puts the creation function in place of the registered one (null: none),
// the libraries of the class loaded first as above, and gives the one it
// replaced back (null when there was none): a test's stand-in for a command
// of the program, restored by the test.
CATCommandCreateFunction CATReplaceCommandCreation(const char* iClassName, CATCommandCreateFunction iCreate);

// The creation function of the class (loading libraries as above); null when
// none is registered.
CATCommandCreateFunction CATGetCommandCreation(const char* iClassName, const char* iLibrary = nullptr);

// Makes a command of the class with the argument; null when the class is
// unknown or its creation function made nothing.
CATCommand* CATCreateCommandByName(const char* iClassName, void* iArgument, const char* iLibrary = nullptr);

#define CATImplementCommandCreation(Class)                                               \
  [[maybe_unused]] static const bool CATKDNCommandCreation_##Class =                     \
      CATRegisterCommandCreation(#Class, &fctCreate##Class)

#endif
