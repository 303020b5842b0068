// Qt and fontconfig keep caches for the life of the process and free them
// (if at all) after the leak checker has run; only those are let pass.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libQt6Gui.so\n"
           "leak:libQt6Core.so\n"
           "leak:libQt6Widgets.so\n";
}
