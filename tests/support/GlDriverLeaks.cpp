// Mesa's GL driver keeps some allocations in its globals until the process
// ends; once video shuts down it is unloaded, and LeakSanitizer then counts
// them as leaks (of an unloaded module it cannot even name). In the test
// programs no library is ever unloaded, so those stay reachable and only
// real leaks are reported.
extern "C" int dlclose(void*) {
    return 0;
}
