// Defines an empty function that takes no arguments and does nothing.
void simhost_placeholder() {}
