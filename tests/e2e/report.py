"""How an end-to-end script that checks several cases ends."""


def report(failures, cases, noun, screenshots):
    """Prints each failure and where the screenshots are, then the tally;
    returns the script's exit status."""
    for f in failures:
        print("FAIL:", f)
    print("screenshots in", screenshots)
    if failures:
        return 1
    print("%d %s passed, 0 failed" % (cases, noun))
    return 0
