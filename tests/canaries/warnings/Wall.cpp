// A -Wall fault: a variable that is never used.
void unused_variable_canary() { int unused = 0; }
