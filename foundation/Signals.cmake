# Signals, the signal installer and the preference-store helpers of the foundation.
list(APPEND FOUNDATION_SOURCES
  DateTimeHelper.cpp
  Installers/SignalInstaller.cpp)
list(APPEND FOUNDATION_DEPS platform_di platform_prefs platform_reflect)
