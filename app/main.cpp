// The crowdkit executable (being assembled).
int main() { return 0; }
